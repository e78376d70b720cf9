#pragma once
// Data files that arrive while the game runs. The browser build starts with what the first menu
// shows: the page brings the rest in packages after the menu is up, and each stage bundle is
// fetched from beside the page when its stage is about to be drawn. Everywhere else every file of
// the data folder is there from the start, and these say so at once.
//
// Names are relative to the data folder ("house_17.ab", "Sounds/MiniGameBgm.ogg").
#include <string_view>

namespace ts {

enum class DataFetch {
    Here,      // in the data folder, ready to read
    Fetching,  // on its way
    Failed,    // its fetch failed; stays so until RetryDataFile
};

// Whether `name` can be read now; when it is not there and nothing is fetching it, fetches it.
DataFetch FetchDataFile(std::string_view name);
// A failed fetch of `name` is tried again.
void RetryDataFile(std::string_view name);
// Whether `name` is in a package that is still on its way (the page brings it without being
// asked): a reader waits for it instead of calling it missing.
bool DataFileComesLater(std::string_view name);
// Whether this build fetches data files while it runs.
bool DataFilesArrive();

// Where every file is there from the start, `name` is said to be `state` until held as Here again
// (a retry of a failed one makes it Fetching, as in the browser): what lets the desktop show the
// screens a stage waiting for its pictures shows. The browser build ignores it.
void HoldDataFile(std::string_view name, DataFetch state);

}  // namespace ts
