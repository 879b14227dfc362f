#pragma once
// Whether a report project's layout fits its paper. A label sheet whose labels (or their objects) run
// past the paper's edge, or a list whose table, bands or objects do, would lose output without a
// word: the designer refuses to keep such a layout and the print loop refuses to start it, both with
// the reason this check gives.

#include <QString>

#include "ReportProject.h"

namespace report {

// The reason the layout does not fit its paper, in the user's language; empty when it fits.
QString LayoutProblem(const Project& project);

}  // namespace report
