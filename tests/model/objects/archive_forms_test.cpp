#include <gtest/gtest.h>
#include "tests/model/objects/object_fixtures.h"
