#pragma once
// The main mode's recently played picture pairs, so a player does not meet the same picture twice
// within kLength stages. Kept in the preferences under kPrefsKey as the stage names, oldest first,
// joined by commas ("house_17,normal_6"). A saved value that cannot be read is logged and dropped;
// nothing else is touched.
#include <deque>
#include <string>
#include <string_view>

namespace ts {

class PictureHistory {
public:
    static constexpr std::string_view kPrefsKey = "RecentPictures";
    static constexpr size_t kLength = 50;

    // Reads the saved history of the current preferences.
    static PictureHistory Load();

    bool Contains(std::string_view stage) const;
    // Appends `stage` (moving it to the newest place if it was there), forgets the oldest beyond
    // kLength, and saves.
    void Add(const std::string& stage);
    // Oldest first.
    const std::deque<std::string>& entries() const { return entries_; }

private:
    std::deque<std::string> entries_;
};

}  // namespace ts
