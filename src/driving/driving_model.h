#pragma once
// The arithmetic of the truck's driving model and engine sound, apart from the components so
// that each rule reads as one function: torques, the brake table, the steering clamp, the
// gearbox thresholds, the revs curve and the engine pitch.
#include <optional>

namespace game::driving {

inline constexpr float kMetresPerSecondToMph = 2.2369363f;
// Throttle within this of 0 counts as coasting.
inline constexpr float kThrottleDeadZone = 0.07f;

// Motor torque of the driven wheels; reverse torque is limited to half the engine.
float motorTorque(float enginePower, float throttle, float gearPower);

// Steering angle of the steered wheels: above 10 mph the usable angle shrinks with speed.
float steerAngle(float maxSteer, float steerInput, float currentSpeed);

enum class BrakeSituation { HandBrake, AgainstMotion, WithMotion, Coasting };
BrakeSituation brakeSituation(float throttle, bool reversing, bool handBrake);

struct Brakes {
    std::optional<float> front;  // empty: the front wheels keep what they had
    float rear = 0;
    bool lightsOn = false;
};
Brakes brakes(BrakeSituation situation, float throttle, float brakePower);

// Where the speed sits in the whole gear range (1 = nextGearSpeed).
float gearRangePosition(float currentSpeed, float nextGearSpeed);
// Band limits of a gear as positions in the gear range.
inline float gearBandLow(int gear, int gears) { return float(gear) / float(gears); }
inline float gearBandHigh(int gear, int gears) { return float(gear + 1) / float(gears); }
bool wantsDownShift(float rangePosition, int gear, int gears);
bool wantsUpShift(float rangePosition, int gear, int gears);

// The revs figure: each gear starts at a floor that rises with the gear and ends at full revs.
float gearFactorTarget(float rangePosition, int gear, int gears);
float smoothGearFactor(float gearFactor, float target, float frameTime);
float revs(float gearFactor, int gear, int gears);

float enginePitch(float revs, float pitchMin, float pitchMax, float pitchMultiplier);

}  // namespace game::driving
