#pragma once

namespace kestrova {

// The program's word on its place beside the engineer: on the report's cover and closing note,
// the summary, the report screen and the about page.
inline constexpr const char* kDisclaimer =
    "This app is an aid to recording and reporting. It does not replace engineering judgement.";

}  // namespace kestrova
