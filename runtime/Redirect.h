// Redirect makers: the handler's result goes into the caller's record and the
// dispatcher goes on at `point`.
#pragma once

#include <cstdint>
#include <string_view>

#include "Dispatch.h"
#include "Value.h"

void redirectEmpty(TData& data, const TPointRec& point);
void redirectData(TData& data, const TPointRec& point, const TData& source);
void redirectInteger(TData& data, const TPointRec& point, std::int32_t value);
void redirectText(TData& data, const TPointRec& point, std::string_view value);
