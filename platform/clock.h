#pragma once
// Today's date and the temporary folder, as seams that tests can set.
#include <optional>
#include <string>

namespace vtr {

// Today's local date as "%Y-%m-%d".
std::string TodayDate();
// Tests fix the date; nothing restores the real clock.
void SetTodayForTesting(std::optional<std::string> date);

// The temporary folder, normalised, ending with "/" (as the system's temp-path query does).
std::string TempFolder();
// A new, empty, uniquely named file in the temporary folder; empty on failure.
std::string MakeTempFile(const std::string& prefix, const std::string& suffix);

}  // namespace vtr
