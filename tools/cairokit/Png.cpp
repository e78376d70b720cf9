/*
 * Saves a surface under a temporary name beside the target and renames it once the write has
 * succeeded.
 */
#include "tools/cairokit/Png.h"

#include <filesystem>
#include <system_error>

namespace ts::cairokit {

bool WriteSurfacePng(cairo_surface_t* surface, const std::string& path, std::string& error) {
    const std::string tmp = path + ".tmp";
    const cairo_status_t st = cairo_surface_write_to_png(surface, tmp.c_str());
    if (st != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + tmp + ": " + cairo_status_to_string(st);
        // Clean-up has its own error code, so a failed removal neither throws nor replaces the
        // message already set.
        std::error_code ignored;
        std::filesystem::remove(tmp, ignored);
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        error = "cannot write " + path + ": " + ec.message();
        std::error_code ignored;
        std::filesystem::remove(tmp, ignored);
        return false;
    }
    return true;
}

}  // namespace ts::cairokit
