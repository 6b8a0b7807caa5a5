#pragma once

// The job's zip (export and import), its plain-text summary and the drafting instructions.
#include "export/ai_instructions.h"
#include "export/export_zip.h"
#include "export/import_zip.h"
#include "export/photo_paths.h"
#include "export/safe_names.h"
#include "export/summary.h"
