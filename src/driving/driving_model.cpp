/*
 * Pure functions: each result depends on the arguments alone, so smoothing needs the previous gear
 * factor passed back in. brakeSituation picks the case that brakes turns into torques.
 * gearRangePosition gives the position that the shift tests and gearFactorTarget hold against the
 * gear's band, and revs takes a gear factor and yields the figure enginePitch blends with.
 */
#include "driving/driving_model.h"

#include <algorithm>
#include <cmath>

#include "platform/core/math.h"

namespace game::driving {

float motorTorque(float enginePower, float throttle, float gearPower) {
    float t = enginePower * throttle * gearPower;
    float lo = -0.5f * enginePower, hi = enginePower;
    // A negative enginePower turns the limits round, and std::clamp is undefined when the low one
    // exceeds the high one.
    if (lo > hi) std::swap(lo, hi);
    return std::clamp(t, lo, hi);
}

float steerAngle(float maxSteer, float steerInput, float currentSpeed) {
    float angle = maxSteer * steerInput;
    // Standing still the limit is unbounded; dividing would give inf or, for a zero maxSteer, NaN.
    if (!(currentSpeed > 0)) return angle;
    // With maxSteer 43 the limit is 43 degrees at 10 mph and 21.5 at 20 mph.
    float limit = std::fabs(maxSteer / (currentSpeed / 10.0f));
    return std::clamp(angle, -limit, limit);
}

BrakeSituation brakeSituation(float throttle, bool reversing, bool handBrake) {
    if (handBrake) return BrakeSituation::HandBrake;
    if (std::fabs(throttle) <= kThrottleDeadZone) return BrakeSituation::Coasting;
    bool against = reversing ? throttle > 0 : throttle < 0;
    return against ? BrakeSituation::AgainstMotion : BrakeSituation::WithMotion;
}

Brakes brakes(BrakeSituation situation, float throttle, float brakePower) {
    switch (situation) {
        case BrakeSituation::HandBrake:
            return {std::nullopt, brakePower, true};
        case BrakeSituation::AgainstMotion:
            // Full opposing throttle with brakePower 1400 gives 1400 in front and 700 at the rear.
            return {brakePower * std::fabs(throttle), brakePower * std::fabs(throttle * 0.5f), true};
        case BrakeSituation::WithMotion:
            return {0.0f, 0.0f, false};
        case BrakeSituation::Coasting:
            return {brakePower / 5, brakePower / 5, false};
    }
    return {};
}

float gearRangePosition(float currentSpeed, float nextGearSpeed) {
    return std::fabs(currentSpeed / nextGearSpeed);
}

bool wantsDownShift(float f, int gear, int gears) { return gear > 0 && f < gearBandLow(gear, gears); }

bool wantsUpShift(float f, int gear, int gears) { return f > gearBandHigh(gear, gears) && gear < gears - 1; }

float gearFactorTarget(float f, int gear, int gears) {
    return tb::inverseLerp(gearBandLow(gear, gears), gearBandHigh(gear, gears), f);
}

float smoothGearFactor(float gearFactor, float target, float frameTime) {
    return tb::lerp(gearFactor, target, frameTime * 5);
}

float revs(float gearFactor, int gear, int gears) {
    // For gear 5 of 10, rest is 0.5 and the floor 0.75, so revs run from 0.75 to 1.
    float rest = 1 - gearBandLow(gear, gears);
    float floor = 1 - rest * rest;
    return (1 - gearFactor) * floor + gearFactor;
}

float enginePitch(float revs, float pitchMin, float pitchMax, float pitchMultiplier) {
    return std::min(pitchMax, pitchMin * (1 - revs) + pitchMax * revs) * pitchMultiplier;
}

}  // namespace game::driving
