#pragma once

// The records of a job and of test forms, with their JSON forms.
#include "models/datetime.h"
#include "models/ids.h"
#include "models/json.h"
#include "models/number_text.h"
#include "models/project.h"
#include "models/test_template.h"
