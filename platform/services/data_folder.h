#pragma once
// A starting application's persistent data folder, opened before anything reads or writes
// there: the unfinished writes an interrupted run left are removed (and logged), then the
// preferences kept there are read. Each program calls it once, right after making its
// application; a folder-less application has nothing to open.

namespace platform {

class Application;

void openDataFolder(Application& app);

}  // namespace platform
