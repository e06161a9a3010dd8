/*
 * Picks an OpenAL or a silent backend, keeps it in one process-wide slot, and pushes source
 * settings to it at each render step. installAudio hands the AudioSystem to the application, which
 * then owns it; the constructor fills the slot and the destructor empties it.
 * AudioSystem::backend() reads that slot.
 */
#include "platform/audio/audio_system.h"

#include "platform/audio/audio_source.h"
#include "platform/audio/openal_audio_backend.h"
#include "platform/audio/silent_audio_backend.h"
#include "platform/core/application.h"
#include "platform/core/log.h"

namespace platform {
namespace {

std::shared_ptr<AudioBackend>& installed() {
    static std::shared_ptr<AudioBackend> backend;
    return backend;
}

std::shared_ptr<AudioBackend> silentBackend() {
    // The application is looked up at each clock reading, so this backend may outlive it; time
    // then reads 0.0.
    return std::make_shared<SilentAudioBackend>([] {
        Application* app = Application::current();
        return app != nullptr ? app->time().realtimeSinceStartup : 0.0;
    });
}

}  // namespace

AudioSystem::AudioSystem(std::shared_ptr<AudioBackend> backend)
    : backend_(std::move(backend)),
      audible_(dynamic_cast<OpenAlAudioBackend*>(backend_.get()) != nullptr) {
    installed() = backend_;
}

AudioSystem::~AudioSystem() {
    // A later AudioSystem may have filled the slot with its own backend, which must stay.
    if (installed() == backend_) installed().reset();
}

void AudioSystem::render(Application& /*app*/) { AudioSource::syncAll(); }

std::shared_ptr<AudioBackend> AudioSystem::backend() {
    static const std::shared_ptr<AudioBackend> fallback = silentBackend();
    return installed() ? installed() : fallback;
}

AudioSystem& installAudio(Application& app) {
    std::string error;
    std::shared_ptr<AudioBackend> backend = OpenAlAudioBackend::open(error);
    if (!backend) {
        Log::info(error + ": playing silently");
        backend = silentBackend();
    }
    auto system = std::make_unique<AudioSystem>(std::move(backend));
    // Taken before the move, which leaves the pointer empty but the object in place.
    AudioSystem& ref = *system;
    app.addSystem(std::move(system));
    return ref;
}

}  // namespace platform
