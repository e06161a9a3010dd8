/*
 * Adds a new sink to the log on construction and removes the same one on destruction, so a test
 * sees only messages logged in between. The operators give direct access to the sink's queries.
 */
#pragma once
// Captures the log while the object lives.

#include <memory>

#include "platform/core/log.h"

namespace platform::testing_support {

class LogCapture {
public:
    LogCapture() : sink_(std::make_shared<CaptureLogSink>()) { Log::addSink(sink_); }
    ~LogCapture() { Log::removeSink(sink_); }
    // A copy would share the sink, and the first of the two to be destroyed would stop the capture
    // for both.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    CaptureLogSink& operator*() const { return *sink_; }
    CaptureLogSink* operator->() const { return sink_.get(); }

private:
    std::shared_ptr<CaptureLogSink> sink_;
};

}  // namespace platform::testing_support
