/*
 * Checks EvaluateEase in two ways: against known values at chosen points, and by rules that hold
 * for whole groups of curves. The rules cover the exact end points, the clamping of progress
 * outside 0 to 1, and the symmetry of the InOut curves. Failure messages identify a curve by its
 * enum number.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

void PrintTo(const EaseCase& c, std::ostream* out) {
    *out << "ease " << static_cast<int>(c.ease) << " at " << c.t;
}

class EaseValueTest : public ::testing::TestWithParam<EaseCase> {};

// The tolerance absorbs float rounding and the seven-digit expected values.
TEST_P(EaseValueTest, MatchesTheStandardCurve) {
    const EaseCase& c = GetParam();
    EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f)
        << "ease " << static_cast<int>(c.ease) << " at " << c.t;
}

// InOut curves are sampled off the middle because they pass through 0.5 there: InOutQuad gives 2 *
// 0.25 * 0.25 = 0.125 at a quarter and 1 - 0.125 = 0.875 at three quarters. Back and Elastic may
// leave the unit range. The four OutBounce points fall on its four arcs; at 0.2 the first gives
// 7.5625 * 0.04 = 0.3025. InBounce mirrors it, so 0.5 yields 1 - 0.765625 = 0.234375.
INSTANTIATE_TEST_SUITE_P(
    KnownPoints, EaseValueTest,
    ::testing::Values(
        EaseCase{Ease::Linear, 0.25f, 0.25f}, EaseCase{Ease::InSine, 0.5f, 0.2928932f},
        EaseCase{Ease::OutSine, 0.5f, 0.7071068f}, EaseCase{Ease::InOutSine, 0.25f, 0.1464466f},
        EaseCase{Ease::InQuad, 0.5f, 0.25f}, EaseCase{Ease::OutQuad, 0.5f, 0.75f},
        EaseCase{Ease::InOutQuad, 0.25f, 0.125f}, EaseCase{Ease::InOutQuad, 0.75f, 0.875f},
        EaseCase{Ease::InCubic, 0.5f, 0.125f}, EaseCase{Ease::OutCubic, 0.5f, 0.875f},
        EaseCase{Ease::InOutCubic, 0.5f, 0.5f}, EaseCase{Ease::InOutCubic, 0.25f, 0.0625f},
        EaseCase{Ease::InQuart, 0.5f, 0.0625f}, EaseCase{Ease::OutQuart, 0.5f, 0.9375f},
        EaseCase{Ease::InOutQuart, 0.25f, 0.03125f}, EaseCase{Ease::InQuint, 0.5f, 0.03125f},
        EaseCase{Ease::OutQuint, 0.5f, 0.96875f}, EaseCase{Ease::InOutQuint, 0.75f, 0.984375f},
        EaseCase{Ease::InExpo, 0.5f, 0.03125f}, EaseCase{Ease::OutExpo, 0.5f, 0.96875f},
        EaseCase{Ease::InOutExpo, 0.25f, 0.015625f}, EaseCase{Ease::InCirc, 0.5f, 0.1339746f},
        EaseCase{Ease::OutCirc, 0.5f, 0.8660254f}, EaseCase{Ease::InOutCirc, 0.25f, 0.0669873f},
        EaseCase{Ease::InBack, 0.5f, -0.0876975f}, EaseCase{Ease::OutBack, 0.5f, 1.0876975f},
        EaseCase{Ease::InOutBack, 0.25f, -0.0996818f}, EaseCase{Ease::InOutBack, 0.5f, 0.5f},
        EaseCase{Ease::InElastic, 0.5f, -0.015625f}, EaseCase{Ease::OutElastic, 0.5f, 1.015625f},
        EaseCase{Ease::InOutElastic, 0.25f, 0.0119694f}, EaseCase{Ease::OutBounce, 0.2f, 0.3025f},
        EaseCase{Ease::OutBounce, 0.5f, 0.765625f}, EaseCase{Ease::OutBounce, 0.8f, 0.94f},
        EaseCase{Ease::OutBounce, 0.95f, 0.98453125f}, EaseCase{Ease::InBounce, 0.5f, 0.234375f},
        EaseCase{Ease::InOutBounce, 0.25f, 0.1171875f}, EaseCase{Ease::InOutBounce, 0.75f, 0.8828125f}));

// Walks the numeric values from Linear to InOutBounce, so these must remain the first and last
// enumerators with no gaps between them. A curve placed outside that range would not be covered by
// the tests that use this list.
std::vector<Ease> AllEases() {
    std::vector<Ease> eases;
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        eases.push_back(static_cast<Ease>(e));
    }
    return eases;
}

// Compares exactly, without a tolerance, so that an eased value lands on its target and not a
// rounding error beside it.
TEST(EaseTest, EveryEaseStartsAtZeroAndEndsExactlyAtOne) {
    for (Ease ease : AllEases()) {
        EXPECT_EQ(EvaluateEase(ease, 0.0f), 0.0f) << static_cast<int>(ease);
        EXPECT_EQ(EvaluateEase(ease, 1.0f), 1.0f) << static_cast<int>(ease);
    }
}

// Overshoot belongs to the curve inside the range; progress beyond either end gives the end value
// itself, also for Back and Elastic.
TEST(EaseTest, ProgressOutsideTheUnitRangeIsClamped) {
    for (Ease ease : AllEases()) {
        EXPECT_EQ(EvaluateEase(ease, -0.5f), 0.0f) << static_cast<int>(ease);
        EXPECT_EQ(EvaluateEase(ease, 1.5f), 1.0f) << static_cast<int>(ease);
    }
}

// InOut curves are point-symmetric around the middle: f(t) + f(1 - t) = 1.
TEST(EaseTest, InOutCurvesAreSymmetric) {
    const Ease inOut[] = {Ease::InOutSine,    Ease::InOutQuad,  Ease::InOutCubic, Ease::InOutQuart,
                          Ease::InOutQuint,   Ease::InOutExpo,  Ease::InOutCirc,  Ease::InOutBack,
                          Ease::InOutElastic, Ease::InOutBounce};
    for (Ease ease : inOut) {
        // Points below the middle are enough, since each is paired with its mirror image: 0.1 with
        // 0.9, 0.45 with 0.55.
        for (float t : {0.1f, 0.3f, 0.45f}) {
            EXPECT_NEAR(EvaluateEase(ease, t) + EvaluateEase(ease, 1.0f - t), 1.0f, 1e-5f)
                << static_cast<int>(ease) << " at " << t;
        }
    }
}

}  // namespace
}  // namespace engine
