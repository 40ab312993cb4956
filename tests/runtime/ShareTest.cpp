#include <gtest/gtest.h>
#include "runtime/Share.h"
