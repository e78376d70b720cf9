// Runs inside the game's module before it starts: the saved progress on IndexedDB, kept in step
// with every commit, and the page's visibility as the game's background event.
// SDL keeps its per-user folder (the preferences database) under /libsdl.
var tsStorage = {
  root: "/libsdl",
  seen: "",        // what the files under the root looked like when last synced
  syncing: false,
  again: false,    // changed while a sync ran: sync once more after it
  ready: false,
  written: true,   // a file was written, made, cut, moved or removed since the last look
  queued: false,   // a look is due once the running frame has ended
};

// Every way the game changes a file goes through these: a frame after which none was called
// needs no look at the folder (walking it every frame was a third of a resting frame's work). A
// change asks for the look itself, as a microtask: it runs once the frame that made the change has
// returned, so frames that write nothing make no call out of the game for it at all.
function tsWatchWrites() {
  ["write", "mknod", "truncate", "ftruncate", "rename", "unlink", "rmdir", "mkdir", "symlink", "utime", "chmod"]
    .forEach(function (name) {
      var original = FS[name];
      if (typeof original !== "function") return;
      FS[name] = function () {
        tsStorage.written = true;
        if (!tsStorage.queued) {
          tsStorage.queued = true;
          queueMicrotask(function () { tsStorage.queued = false; tsStorageSync(false); });
        }
        return original.apply(this, arguments);
      };
    });
}

// Names, sizes and change times of every file under the root: cheap for the few files there.
function tsStorageStamp() {
  var out = [];
  function walk(path) {
    var names;
    try { names = FS.readdir(path); } catch (e) { return; }
    for (var i = 0; i < names.length; i++) {
      var name = names[i];
      if (name === "." || name === "..") continue;
      var full = path + "/" + name;
      var st = FS.stat(full);
      if (FS.isDir(st.mode)) walk(full);
      else out.push(full + ":" + st.size + ":" + st.mtime.getTime());
    }
  }
  walk(tsStorage.root);
  return out.join("|");
}

// Writes what changed to IndexedDB; a change made meanwhile is written by a second pass.
function tsStorageSync(force) {
  if (!tsStorage.ready || (!force && !tsStorage.written)) return;
  tsStorage.written = false;
  var stamp = tsStorageStamp();
  if (!force && stamp === tsStorage.seen) return;
  if (tsStorage.syncing) { tsStorage.again = true; return; }
  tsStorage.syncing = true;
  tsStorage.seen = stamp;
  FS.syncfs(false, function (err) {
    tsStorage.syncing = false;
    if (err) console.warn("storage: saving to IndexedDB failed: " + err);
    Module["storageSyncs"] = (Module["storageSyncs"] || 0) + 1;
    if (tsStorage.again) { tsStorage.again = false; tsStorageSync(false); }
  });
}

Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  tsWatchWrites();
  FS.mkdir(tsStorage.root);
  FS.mount(IDBFS, {}, tsStorage.root);
  addRunDependency("tsStorage");
  FS.syncfs(true, function (err) {
    if (err) console.warn("storage: the saved progress cannot be read from IndexedDB: " + err);
    tsStorage.ready = true;
    tsStorage.seen = tsStorageStamp();
    removeRunDependency("tsStorage");
  });
});

// Hidden, or about to go: the game enters the background (the stage pauses, clocks stop, the
// preferences flush) in a frame run now, and what it wrote goes to IndexedDB before the page freezes.
function tsVisibility(hidden) {
  if (Module["_ts_page_visibility"]) Module["_ts_page_visibility"](hidden ? 1 : 0);
  if (hidden) tsStorageSync(true);
}
// (Not in the threaded variant's workers, which run this file too and have no page.)
if (typeof document !== "undefined") {
  document.addEventListener("visibilitychange", function () { tsVisibility(document.hidden); });
  window.addEventListener("pagehide", function () { tsVisibility(true); });
  window.addEventListener("pageshow", function (e) { if (e.persisted) tsVisibility(false); });
}

// Data files that arrive while the game runs (platform/assets/DataFetch.cpp asks): the names the
// page's later packages bring (Module.tsComing, set by the page, emptied as they land) and the
// stage bundles, each fetched from data/ beside the page when the game asks for it. The service
// worker keeps every fetched file, so a stage fetched once opens offline.
var tsFetches = {};  // name -> "fetching" or "failed"

function tsFetchData(name) {
  tsFetches[name] = "fetching";
  var address = "data/" + name.split("/").map(encodeURIComponent).join("/");
  fetch(address).then(function (response) {
    if (!response.ok) throw new Error("HTTP " + response.status);
    return response.arrayBuffer();
  }).then(function (bytes) {
    var slash = name.lastIndexOf("/");
    if (slash > 0) FS.mkdirTree("/data/" + name.substring(0, slash));
    FS.writeFile("/data/" + name, new Uint8Array(bytes));
    delete tsFetches[name];
  }).catch(function (e) {
    tsFetches[name] = "failed";
    console.warn("data: " + name + " could not be fetched (" + e.message + ")");
  });
}

// 0 here, 1 on its way, 2 failed, 3 in a package still coming; `fetch` starts fetching a name that
// is none of these.
Module["tsDataState"] = function (name, fetch) {
  if (name.indexOf("/data/") === 0) name = name.substring(6);
  if (Module["tsComing"] && Module["tsComing"][name]) {
    if (!FS.analyzePath("/data/" + name).exists) return 3;
    delete Module["tsComing"][name];  // its package has landed
  }
  if (tsFetches[name] === "fetching") return 1;
  if (tsFetches[name] === "failed") return 2;
  if (!fetch || FS.analyzePath("/data/" + name).exists) return 0;
  tsFetchData(name);
  return 1;
};

Module["tsDataRetry"] = function (name) {
  if (tsFetches[name] === "failed") tsFetchData(name);
};
