// TConCheck, against the dew point and surface temperature worked out by hand from the built-in values.
#include "support/script.h"

TEST(CondensationCheck, PrintsTheDewPointTheInnerSurfaceAndNoCondensation) {
    // θi = 18 + (−9 − 18) × 2.3 / 8.7 = 10.862 °C; the dew point of air at 18 °C and 50 % is 7.226 °C.
    const Drawing d = Play("TConCheck|");
    EXPECT_THAT(d.transcript, HasSubstr("露点温度=7.226; 内表面温度=10.862; 不结露!"));
}
