#include <gtest/gtest.h>

#include "engine/canvas.h"

namespace orvanta::engine {
namespace {

TEST(PathTest, EmptyPathHasNoBounds) { EXPECT_TRUE(Path().bounds().isEmpty()); }

}  // namespace
}  // namespace orvanta::engine
