#pragma once

// Results and checks of filled-in tests, reading series, plan status counts, and the shared
// number and answer texts.
#include "calc/format.h"
#include "calc/plan_counts.h"
#include "calc/record_checks.h"
#include "calc/results.h"
#include "calc/series.h"
#include "calc/table_rows.h"
