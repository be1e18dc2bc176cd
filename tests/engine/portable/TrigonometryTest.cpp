// The portable backend against the reference: see the tests below.
#include <gtest/gtest.h>
