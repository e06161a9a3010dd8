#pragma once
// A starting application's persistent data folder, opened before anything reads or writes
// there: the application takes the folder's exclusive lock (data_folder_lock.h) and keeps it
// while it lives, the unfinished writes an interrupted run left are removed (and logged), a
// change of files written together that it interrupted is finished (files_together.h), then
// the preferences kept there are read. Each program calls it once, right after making its
// application; a folder-less application has nothing to open. Throws DataFolderInUse when
// another process holds the folder, having touched nothing there.

namespace platform {

class Application;

void openDataFolder(Application& app);

}  // namespace platform
