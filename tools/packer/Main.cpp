// ts_packer: builds bundle archives (*.ab) for the data folder.
//
//   ts_packer --out ui.ab FOLDER                       FOLDER holds templates.json and PNGs
//   ts_packer --out ui.ab --layout ui.json [--pictures DIR]
//   ts_packer --batch SRC --out-dir DATA [--stamp FILE] every SRC/<name>/ becomes DATA/<name>.ab
//   --content DIR                                      where included layout files are read from
//   --shared FILE.ab --shared-prefix PREFIX            with --batch: the pictures whose names start
//                                                      with PREFIX go once into DATA/FILE.ab
//
// A layout that does not load cleanly fails the run and writes nothing. The output is the same
// bytes for the same input. A batch skips bundles newer than their inputs and this program.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tools/packer/Packer.h"

namespace fs = std::filesystem;
using ts::packer::PackResult;

namespace {

// Returns exit code 2, so a caller can write "return Usage()". Code 1 is kept for runs whose
// arguments were fine but whose packing or writing failed.
int Usage() {
    std::fprintf(stderr,
                 "usage: ts_packer [--content DIR] --out FILE.ab FOLDER\n"
                 "       ts_packer [--content DIR] --out FILE.ab --layout LAYOUT.json [--pictures DIR]\n"
                 "       ts_packer [--content DIR] --batch SRC --out-dir DIR [--stamp FILE]\n"
                 "                 [--shared FILE.ab --shared-prefix PREFIX]\n");
    return 2;
}

// The bytes go to a neighbour file named out + ".tmp", which is renamed over the target only once
// it is complete. A reader therefore sees the old bundle or the whole new one. An error from
// creating the folder is not checked here, because opening the temporary file then fails and
// reports it.
bool WriteAtomically(const fs::path& out, const std::string& bytes, std::string& error) {
    std::error_code ec;
    if (out.has_parent_path()) fs::create_directories(out.parent_path(), ec);
    const fs::path tmp = out.string() + ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffer, so a full disk may show up only now. The stream state has to
        // be tested after this call; it also still holds a failed open.
        f.close();
        if (!f) {
            error = "cannot write " + tmp.string();
            return false;
        }
    }
    // Both names lie in the same folder, so this is a plain rename that replaces an existing
    // bundle in one step.
    fs::rename(tmp, out, ec);
    if (ec) {
        error = "cannot move " + tmp.string() + " to " + out.string() + ": " + ec.message();
        return false;
    }
    return true;
}

// Reports a result; true when it is good to write.
bool Report(const std::string& what, const PackResult& r) {
    for (const std::string& p : r.problems) std::fprintf(stderr, "ts_packer: %s\n", p.c_str());
    if (!r.ok)
        std::fprintf(stderr, "ts_packer: %s: not packed (%zu problems)\n", what.c_str(), r.problems.size());
    return r.ok;
}

// Gives the latest write time among this program and the files at any depth under dir. The program
// counts as an input because a rebuilt packer may produce other bytes from the same folder.
fs::file_time_type NewestInput(const fs::path& dir, const fs::path& self) {
    std::error_code ec;
    fs::file_time_type newest = fs::last_write_time(self, ec);
    if (ec) newest = fs::file_time_type::max();  // cannot tell: always repack
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code e2;
        if (!it->is_regular_file(e2)) continue;
        // A file whose time cannot be read yields the smallest time value, which leaves the
        // maximum as it was.
        newest = std::max(newest, fs::last_write_time(it->path(), e2));
    }
    return newest;
}

// Packs the folders in parallel, then the shared bundle, then writes the stamp. Each stage depends
// on the failure count of the one before, so the order matters. Returns 0, or 1 when anything
// failed.
int Batch(const fs::path& src, const fs::path& outDir, const std::string& stamp, bool quiet,
          const std::string& content, const ts::ComponentRegistry& registry,
          const ts::packer::SharedPictures* shared) {
    std::error_code ec;
    std::vector<fs::path> folders;
    if (fs::is_directory(src, ec)) {
        // Only direct subfolders with a templates.json count as bundles; others are passed over
        // without a message. A missing source folder leaves the list empty, which is not a
        // failure.
        for (const auto& e : fs::directory_iterator(src, ec))
            if (e.is_directory() && fs::exists(e.path() / "templates.json")) folders.push_back(e.path());
    } else if (!quiet) {
        std::fprintf(stderr, "ts_packer: %s does not exist yet: nothing to pack\n", src.string().c_str());
    }
    // Directory order is unspecified. Sorting fixes the order in which PackShared visits the
    // folders, and so which folder it names as the first holder of a picture.
    std::sort(folders.begin(), folders.end());
    // If the link cannot be read, self is empty, NewestInput returns the largest time and the
    // bundles are packed again.
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    size_t packed = 0, current = 0, failed = 0;
    std::set<std::string> unknown;
    // Bundles are packed several at a time: re-encoding the pictures is most of the work.
    std::mutex mutex;  // the counters, the unknown types and stderr
    std::atomic<size_t> next{0};
    auto worker = [&] {
        // The atomic increment hands each index to one thread only. A thread that finishes a small
        // folder simply takes the next index, so big folders do not hold up the rest.
        for (size_t i = next++; i < folders.size(); i = next++) {
            const fs::path& dir = folders[i];
            const fs::path out = outDir / (dir.filename().string() + ".ab");
            std::error_code e2;
            if (fs::exists(out, e2) && fs::last_write_time(out, e2) >= NewestInput(dir, self)) {
                std::lock_guard lock(mutex);
                ++current;
                continue;
            }
            PackResult r = ts::packer::PackFolder(dir.string(), registry, content, shared);
            std::string error;
            // The write is skipped for a bad result, so written is false in two cases; the Report
            // call below tells them apart. Packing and writing both happen before the lock is
            // taken, otherwise the threads would run one after another.
            const bool written = r.ok && WriteAtomically(out, r.archive, error);
            std::lock_guard lock(mutex);
            unknown.insert(r.unknownTypes.begin(), r.unknownTypes.end());
            if (!Report(out.filename().string(), r)) {
                ++failed;
                fs::remove(out, e2);  // no stale bundle may pass for the broken one
            } else if (!written) {
                std::fprintf(stderr, "ts_packer: %s\n", error.c_str());
                ++failed;
            } else {
                ++packed;
            }
        }
    };
    // hardware_concurrency may return 0 when the count is unknown, and the clamp turns that into 1
    // thread. A machine with 16 gets 4.
    const unsigned jobs = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < jobs; ++t) threads.emplace_back(worker);
    // After the joins no worker is left, so the code below reads the counters and the unknown
    // types without the mutex.
    for (auto& t : threads) t.join();
    // The shared bundle follows every folder: made again whenever a bundle was.
    if (shared && failed == 0) {
        // Reached only when every folder succeeded. With 5 bundles current and 1 packed, the
        // shared bundle is rebuilt; with all 6 current it is kept, provided it exists and is no
        // older than this program.
        const fs::path out = outDir / shared->bundle;
        std::error_code e2;
        const bool upToDate = fs::exists(out, e2) && packed == 0 &&
                              fs::last_write_time(out, e2) >= fs::last_write_time(self, e2);
        if (!upToDate) {
            std::vector<std::string> dirs;
            for (const fs::path& dir : folders) dirs.push_back(dir.string());
            PackResult r = ts::packer::PackShared(dirs, *shared);
            std::string error;
            if (!Report(shared->bundle, r)) {
                ++failed;
                fs::remove(out, e2);
            } else if (!WriteAtomically(out, r.archive, error)) {
                std::fprintf(stderr, "ts_packer: %s\n", error.c_str());
                ++failed;
            }
        }
    }
    // A quiet run still speaks when something was packed or failed. The shared bundle can raise
    // the failed count but is not included in the packed one.
    if (!quiet || failed || packed) {
        std::fprintf(stderr, "ts_packer: %zu bundles packed, %zu up to date, %zu failed\n", packed, current,
                     failed);
        if (!unknown.empty()) {
            std::string list;
            for (const std::string& t : unknown) list += (list.empty() ? "" : ", ") + t;
            std::fprintf(stderr, "ts_packer: note: component types checked by shape only: %s\n",
                         list.c_str());
        }
    }
    // The stamp is written only after a run without failures, so a build step that depends on it
    // runs again after a broken one. With 2 packed and 5 current it reads "7 bundles".
    if (failed) return 1;
    if (!stamp.empty()) {
        std::string error;
        if (!WriteAtomically(stamp, std::to_string(packed + current) + " bundles\n", error)) {
            std::fprintf(stderr, "ts_packer: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out, layout, pictures, batch, outDir, stamp, folder, content, sharedBundle, sharedPrefix;
    bool quiet = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // read it again. It fails when the option is the last argument.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        bool ok = true;
        if (a == "--out")
            ok = value(out);
        else if (a == "--layout")
            ok = value(layout);
        else if (a == "--pictures")
            ok = value(pictures);
        else if (a == "--batch")
            ok = value(batch);
        else if (a == "--out-dir")
            ok = value(outDir);
        else if (a == "--stamp")
            ok = value(stamp);
        else if (a == "--content")
            ok = value(content);
        else if (a == "--shared")
            ok = value(sharedBundle);
        else if (a == "--shared-prefix")
            ok = value(sharedPrefix);
        else if (a == "--quiet")
            quiet = true;
        else if (!a.empty() && a[0] != '-' && folder.empty())
            folder = a;
        else
            ok = false;
        if (!ok) return Usage();
    }
    // Filled once before any packing starts; the batch threads then share it through a const
    // reference.
    ts::ComponentRegistry registry;
    ts::packer::RegisterPackerComponents(registry);

    if (!batch.empty()) {
        if (outDir.empty() || !out.empty() || !layout.empty() || !folder.empty()) return Usage();
        // The shared bundle is a plain file name beside the others, and takes a real prefix.
        if (sharedBundle.empty() != sharedPrefix.empty() ||
            (!sharedBundle.empty() &&
             (sharedBundle.find('/') != std::string::npos || !sharedBundle.ends_with(".ab"))))
            return Usage();
        // Both strings are empty or both are filled by now. An empty prefix would match every
        // picture name, so Batch gets null instead when no shared bundle was asked for. The object
        // outlives the workers because Batch joins them before returning.
        const ts::packer::SharedPictures shared{sharedBundle, sharedPrefix};
        return Batch(batch, outDir, stamp, quiet, content, registry,
                     sharedBundle.empty() ? nullptr : &shared);
    }
    if (!sharedBundle.empty() || !sharedPrefix.empty()) return Usage();
    // Comparing the two empty() results demands exactly one source: both given or neither given
    // ends in the usage text. A picture folder makes sense only with a layout file, since a bundle
    // folder brings its own pictures.
    if (out.empty() || (layout.empty() == folder.empty()) || (!pictures.empty() && layout.empty()))
        return Usage();
    PackResult r = layout.empty() ? ts::packer::PackFolder(folder, registry, content)
                                  : ts::packer::PackLayout(layout, pictures, registry, content);
    // Nothing is written for a bad result, and unlike in a batch, an archive already at that path
    // stays.
    if (!Report(out, r)) return 1;
    if (!quiet && !r.unknownTypes.empty()) {
        for (const std::string& t : r.unknownTypes)
            std::fprintf(stderr, "ts_packer: note: component type %s checked by shape only\n", t.c_str());
    }
    std::string error;
    if (!WriteAtomically(out, r.archive, error)) {
        std::fprintf(stderr, "ts_packer: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
