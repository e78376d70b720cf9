#pragma once
// Shared by the host services' log lines.
#include <string>
#include <string_view>

namespace ts::host_detail {

// Outside text made safe for one log line: control bytes become '?', long text is cut.
std::string Printable(std::string_view text, size_t maxBytes = 200);

}  // namespace ts::host_detail
