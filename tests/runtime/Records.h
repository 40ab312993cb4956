// Value records made in one expression, for the tables of every test layer: the
// same makers the generated schemes use for their settings.
#pragma once

#include "runtime/SubSchemeBuild.h"

namespace probes {

using ::integerRecord;
using ::textRecord;

}  // namespace probes
