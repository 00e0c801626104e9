// Detection of wide tables: placeholder, filled in below.
#include <gtest/gtest.h>
