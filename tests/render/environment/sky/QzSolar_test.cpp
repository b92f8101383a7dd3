/*
 * Checks the solar position calculation against fixed dates and places, then the profile clock
 * that feeds it and the sun object it turns. A tick adds frame time to an accumulator, moves the
 * local time of day by that amount times a speed, converts the result to UTC for SunData, and
 * points the sun along the computed light direction. The profile reaches its sun through the
 * VolumLightSys singleton, so the clock tests share a fixture that registers a sun first and
 * clears it afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/engine/core/Application.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Gradient.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/MeshFilter.h"
#include "render/environment/sky/CivilTime.h"
#include "render/environment/sky/QzCalculateSunForward.h"
#include "render/environment/sky/QzDayNightCycleProfile.h"
#include "render/environment/sky/QzSunObject.h"
#include "render/environment/sky/VolumLightSys.h"
#include "support/LogCapture.h"

using namespace Vesk::Rendering::Environment;
using Zemble::GameObject;
using Zemble::Ref;
using Zemble::Vector3;

namespace {

// Altitude and azimuth come back in radians; this turns them into degrees for comparison.
constexpr double kDeg = 180.0 / 3.14159265358979323846;

double Hms(int h, int m, int s) { return h * 3600.0 + m * 60.0 + s; }

TEST(QzCalculateSunForwardTest, GoldenCaseAtSaltLakeLatitude) {
    SunInfo info;
    info.UtcTime = CivilTime::Midnight({2000, 9, 21}) + 18 * 3600'000LL;
    info.Latitude = 40.7608;
    info.Longitude = -111.891;
    info.AxisTilt = 23.439;
    QzCalculateSunForward::CalculateSunPosition(info, 0);
    // J2000 is noon on 1 January 2000. Midnight of 21 September is 264 days after midnight of 1
    // January, so 18:00 gives 264 + 0.75 - 0.5 = 264.25.
    EXPECT_DOUBLE_EQ(info.DaysSinceJ2000, 264.25);
    EXPECT_NEAR(info.Altitude * kDeg, 45.58, 0.01);
    // 111.891 / 15 is about 7.46 hours, so 18:00 UTC is near 10:32 mean solar time here. It is
    // still morning, which is why the azimuth is on the negative, eastern side.
    EXPECT_NEAR(info.Azimuth * kDeg, -29.88, 0.01);
    // Event times are seconds within the UTC day. This far west the evening falls after UTC
    // midnight, so sunset (01:27:15) is a smaller number than sunrise (13:16:11); the order of the
    // values is not the order of the events.
    EXPECT_NEAR(info.SunriseTime, Hms(13, 16, 11), 1.0);
    EXPECT_NEAR(info.SunsetTime, Hms(1, 27, 15), 1.0);
    EXPECT_NEAR(info.DawnTime, Hms(12, 27, 22), 1.0);
    EXPECT_NEAR(info.DuskTime, Hms(2, 16, 5), 1.0);
    // +z points south: azimuth 0 is south, negative toward east.
    const double az = info.Azimuth, alt = info.Altitude;
    EXPECT_NEAR(info.SunVector.x, std::sin(az) * std::cos(alt), 1e-6);
    EXPECT_NEAR(info.SunVector.y, std::sin(alt), 1e-6);
    EXPECT_NEAR(info.SunVector.z, std::cos(az) * std::cos(alt), 1e-6);
    EXPECT_EQ(info.LightDirection, -info.SunVector);

    // A quarter turn about up moves +z to +x.
    SunInfo turned = info;
    // The second argument is a yaw in degrees applied to the vector. The height must not change,
    // so y is compared with the unturned result.
    QzCalculateSunForward::CalculateSunPosition(turned, 90);
    EXPECT_NEAR(turned.SunVector.x, info.SunVector.z, 1e-5);
    EXPECT_NEAR(turned.SunVector.y, info.SunVector.y, 1e-6);
}

TEST(QzCalculateSunForwardTest, PolarDayKeepsEarlierTimesAndTheDirection) {
    SunInfo info;
    info.UtcTime = CivilTime::Midnight({2000, 6, 21}) + 12 * 3600'000LL;
    info.Latitude = 89;
    info.Longitude = 0;
    info.AxisTilt = 23.439;
    // Marker values that no calculation would give, so the checks below can tell an untouched
    // field from a rewritten one.
    info.DawnTime = 1, info.DuskTime = 2, info.SunriseTime = 3, info.SunsetTime = 4;
    QzCalculateSunForward::CalculateSunPosition(info, 0);
    // The sun never sets: no hour angle, so dawn (the first conversion) already stops.
    EXPECT_EQ(info.DawnTime, 1);
    EXPECT_EQ(info.DuskTime, 2);
    EXPECT_EQ(info.SunriseTime, 3);
    EXPECT_EQ(info.SunsetTime, 4);
    // Position does not depend on the hour angle of the horizon crossing, so altitude and a
    // unit-length vector must still be produced when the event times are not.
    EXPECT_GT(info.Altitude, 0);
    EXPECT_NEAR(info.SunVector.magnitude(), 1.0f, 1e-5f);
}

// Halves go to the even neighbour, unlike std::round, which would give 3 for 2.5 and -3 for -2.5.
// Values that are not halves round to the nearest as usual.
TEST(QzCalculateSunForwardTest, JulianCycleRoundsHalvesToEven) {
    EXPECT_EQ(QzCalculateSunForward::RoundHalfEven(2.5), 2.0);
    EXPECT_EQ(QzCalculateSunForward::RoundHalfEven(3.5), 4.0);
    EXPECT_EQ(QzCalculateSunForward::RoundHalfEven(-2.5), -2.0);
    EXPECT_EQ(QzCalculateSunForward::RoundHalfEven(2.6), 3.0);
}

class SolarClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        Zemble::Application::SetIsPlaying(true);
        profile = Zemble::Object::Create<QzDayNightCycleProfile>();
        sunObject = GameObject::Create("Sun");
        sunObject->AddComponent<Zemble::MeshFilter>();
        sun = sunObject->AddComponent<QzSunObject>();
        // With Auto off, UpdateSunObject does not drive a profile, so the tests that tick the
        // profile by hand control every advance.
        sun->Auto = false;
        VolumLightSys::Instance().sunObject = sun.get();
    }
    void TearDown() override {
        // One test switches to edit mode; putting play mode back keeps that from leaking into
        // later tests.
        Zemble::Application::SetIsPlaying(true);
        // The singleton outlives the fixture, so its reference is cleared before the sun it points
        // to is destroyed.
        VolumLightSys::Instance().sunObject = {};
        Zemble::Object::DestroyImmediate(sunObject);
        Zemble::Object::DestroyImmediate(profile);
    }
    Zemble::FrameStepper stepper;
    Ref<QzDayNightCycleProfile> profile;
    Ref<GameObject> sunObject;
    Ref<QzSunObject> sun;
};

TEST_F(SolarClockTest, FirstTickUpdatesAtOnce) {
    // The accumulator starts at 10 seconds, far over the update interval, so the first tick passes
    // the gate whatever the frame time is.
    stepper.Step(1, 0.25);
    profile->UpdateFromProfile(true);
    // 43200 + 10 x (10 + 0.25) seconds local, six hours behind UTC.
    EXPECT_FLOAT_EQ(profile->TimeOfDay, 43302.5f);
    // A tick that passes the gate spends the whole accumulator.
    EXPECT_EQ(profile->accumulatedTime, 0.0f);
    // Local time plus 21600 seconds gives UTC: 43302.5 + 21600 = 64902.5 seconds. The sum is
    // scaled to milliseconds before the cast, which keeps the half second.
    const std::int64_t expected = CivilTime::Midnight({2000, 9, 21}) + std::int64_t((43302.5 + 21600) * 1000);
    EXPECT_EQ(profile->SunData.UtcTime, expected);  // about 18:01:42
    // prevDt holds the clock as it was before this tick, noon in local time, with no zone offset
    // added.
    EXPECT_EQ(profile->prevDt, CivilTime::Midnight({2000, 9, 21}) + 43200'000LL);
    EXPECT_DOUBLE_EQ(profile->TimeOfDayTimespan, 43302.5);
    // The sun's forward is the direction the light travels.
    const Vector3 f = sun->transform()->forward();
    EXPECT_NEAR(f.y, profile->SunData.LightDirection.y, 1e-5f);
    EXPECT_LT(f.y, 0.0f);

    // The interval gate: another 0.02 s does not reach 0.03.
    stepper.Step(1, 0.02);
    profile->UpdateFromProfile(true);
    // The blocked tick leaves the time alone but keeps its 0.02 seconds, so short frames add up
    // until the gate opens.
    EXPECT_FLOAT_EQ(profile->TimeOfDay, 43302.5f);
    EXPECT_FLOAT_EQ(profile->accumulatedTime, 0.02f);
}

// Runs the clock over midnight in both directions. The time of day wraps in every case; the date
// follows only when AdjustDateWhenDayEnds is set.
TEST_F(SolarClockTest, DateRolls) {
    struct Case {
        CivilDate date;
        float time;
        float speed;
        bool adjust;
        CivilDate after;
        float timeAfter;
    };
    // Each row moves 10 accumulated seconds times a speed of 10 or -10, so 100 seconds either way.
    // 86399 + 100 - 86400 leaves 99 seconds into the next day; 10 - 100 + 86400 leaves 86310 in
    // the day before. The March row must land on 29 February because 2000 is a leap year, and the
    // December row must carry into the year.
    const Case cases[] = {
        {{2000, 9, 21}, 86399.0f, 10.0f, true, {2000, 9, 22}, 86399.0f + 100.0f - 86400.0f},
        {{2000, 9, 21}, 86399.0f, 10.0f, false, {2000, 9, 21}, 86399.0f + 100.0f - 86400.0f},
        {{2000, 3, 1}, 10.0f, -10.0f, true, {2000, 2, 29}, 10.0f - 100.0f + 86400.0f},
        {{1999, 12, 31}, 86390.0f, 10.0f, true, {2000, 1, 1}, 86390.0f + 100.0f - 86400.0f},
    };
    for (const Case& c : cases) {
        profile->Year = c.date.year, profile->Month = c.date.month, profile->Day = c.date.day;
        profile->TimeOfDay = c.time;
        profile->Speed = c.speed;
        profile->AdjustDateWhenDayEnds = c.adjust;
        profile->accumulatedTime = 10;
        profile->AdvanceTimeOfDay(true);
        EXPECT_EQ(CivilDate({profile->Year, profile->Month, profile->Day}), c.after) << c.date.month << "/" << c.date.day;
        // A float near 86400 has steps of 1/128 second, about 0.008, so the tolerance sits just
        // above one step.
        EXPECT_NEAR(profile->TimeOfDay, c.timeAfter, 0.01f);
    }
}

TEST_F(SolarClockTest, TimeZoneFromLongitudeNightSpeedAndEditMode) {
    // With -1111 in the field the advance replaces it by whole hours taken from the longitude, 15
    // degrees to the hour. It is set again below because the first call overwrites it. -25200 is
    // seven hours west.
    profile->TimeZoneOffsetSeconds = -1111;
    profile->AdvanceTimeOfDay(false);
    EXPECT_EQ(profile->TimeZoneOffsetSeconds, -25200);
    profile->TimeZoneOffsetSeconds = -1111;
    profile->Longitude = 7.5;  // 0.5 hours truncates to 0
    profile->AdvanceTimeOfDay(false);
    EXPECT_EQ(profile->TimeZoneOffsetSeconds, 0);

    profile->TimeOfDay = 1000, profile->Speed = 1, profile->NightSpeed = 100, profile->accumulatedTime = 1;
    // Night speed applies only when the multiplier reaches 1. At 0.999 the step is 1 x 1 second,
    // with no blending between the speeds; at 1 it is 1 x 100 seconds.
    profile->NightMultiplier = 0.999f;
    profile->AdvanceTimeOfDay(true);
    EXPECT_FLOAT_EQ(profile->TimeOfDay, 1001);
    profile->NightMultiplier = 1;
    // AdvanceTimeOfDay reads the accumulator without clearing it, so the same 1 second is used
    // again: 1001 + 100 = 1101.
    profile->AdvanceTimeOfDay(true);
    EXPECT_FLOAT_EQ(profile->TimeOfDay, 1101);

    // Edit mode: the time stands, the sun is recomputed.
    Zemble::Application::SetIsPlaying(false);
    profile->accumulatedTime = 10;
    profile->TimeOfDay = 43200;
    // Pointing the sun up first makes the final check meaningful: only a recomputed noon direction
    // can turn the forward down again.
    sun->transform()->SetForward(Vector3::up);
    profile->UpdateFromProfile(true);
    EXPECT_FLOAT_EQ(profile->TimeOfDay, 43200);
    EXPECT_LT(sun->transform()->forward().y, 0.0f);
}

TEST_F(SolarClockTest, MissingSunOrProfileTicksNothing) {
    testsupport::LogCapture log;
    VolumLightSys::Instance().sunObject = {};
    // Without a registered sun the tick logs and returns before the clock moves, so the time stays
    // at noon.
    profile->UpdateFromProfile(true);
    EXPECT_TRUE(log.Contains("UpdateFromProfile fail"));
    EXPECT_FLOAT_EQ(profile->TimeOfDay, 43200);
    profile->UpdateSuns(nullptr);
    EXPECT_TRUE(log.Contains("UpdateSuns erro"));

    // Auto without a profile: nothing to tick, no crash.
    sun->Auto = true;
    sun->UpdateSunObject();
    // Zero direction leaves the forward alone.
    sun->transform()->SetForward(Vector3::right);
    QzDayNightCycleProfile::SetForward(sun.get(), Vector3::zero);
    EXPECT_NEAR(sun->transform()->forward().x, 1.0f, 1e-6f);
}

TEST_F(SolarClockTest, AutoPinsTheHourWithoutMovingTheDate) {
    sun->dayNightProfile = profile;
    sun->Auto = true;
    // Each tick starts again from the pinned hour. Three steps of 0.1 seconds at speed 10 end
    // within 10 seconds of midnight instead of building up.
    sun->hour = 24;
    for (int i = 0; i < 3; ++i) {
        stepper.Step(1, 0.1);
        sun->UpdateSunObject();
    }
    EXPECT_EQ(CivilDate({profile->Year, profile->Month, profile->Day}), CivilDate({2000, 9, 21}));
    EXPECT_LT(profile->TimeOfDay, 10.0f);  // hour 24 is midnight of the same day
    // 23.9999 hours is 86399.64 seconds, so one tick of 0.1 x 10 seconds passes midnight. The date
    // must stay, or a pinned hour would add a day on every tick.
    sun->hour = 23.9999f;
    for (int i = 0; i < 3; ++i) {
        stepper.Step(1, 0.1);
        sun->UpdateSunObject();
    }
    EXPECT_EQ(CivilDate({profile->Year, profile->Month, profile->Day}), CivilDate({2000, 9, 21}));
}

TEST_F(SolarClockTest, DiscMeshAndFarPlanePlacement) {
    // No main camera exists yet: the mesh is still made, and only the placement needs the camera.
    sun->UpdateSunObject();
    ASSERT_TRUE(sun->meshFilter());
    ASSERT_TRUE(sun->meshFilter()->sharedMesh);
    EXPECT_EQ(sun->meshFilter()->sharedMesh->name(), "SunSphere");
    Zemble::Mesh* mesh = sun->meshFilter()->sharedMesh.get();

    Ref<GameObject> cameraObject = GameObject::Create("Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Zemble::Camera>();
    camera->farClipPlane = 1000;
    cameraObject->transform()->SetPosition(Vector3(1, 2, 3));
    sun->transform()->SetForward(Vector3::down);
    sun->dayNightProfile = profile;
    sun->sunOffetControl = Vector3(0, 5, 0);
    sun->UpdateSunObject();
    const Vector3 p = sun->transform()->position();
    EXPECT_NEAR(p.x, 1, 1e-4f);
    // The disc sits against the light direction, so light going down puts it above the camera.
    // With a far plane of 1000 the distance is 288, and sunOffetControl is subtracted: 2 + 288 - 5
    // = 285.
    EXPECT_NEAR(p.y, 2 + 288 - 5, 1e-3f);
    EXPECT_NEAR(p.z, 3, 1e-4f);
    EXPECT_NEAR(sun->transform()->localScale().x, 360, 1e-3f);
    EXPECT_EQ(sun->meshFilter()->sharedMesh.get(), mesh);  // made once
    Zemble::Object::DestroyImmediate(cameraObject);
    // The mesh was created by the sun's update and is not part of the camera or the sun object, so
    // the test destroys it itself.
    Zemble::Object::DestroyImmediate(mesh);
}

TEST_F(SolarClockTest, GradientColoursArePremultipliedBySunHeight) {
    Zemble::Gradient g;
    g.SetKeys({Zemble::GradientColorKey(Zemble::Color(0, 0, 1, 1), 0), Zemble::GradientColorKey(Zemble::Color(1, 0.5f, 0, 1), 1)},
              {Zemble::GradientAlphaKey(0.5f, 0), Zemble::GradientAlphaKey(0.5f, 1)});
    sun->transform()->SetForward(Vector3::down);  // overhead: lookup 1
    EXPECT_NEAR(sun->GetGradientLookup(), 1.0f, 1e-6f);
    const Zemble::Color c = sun->GetGradientColor(&g);
    // The key colour at 1 is (1, 0.5, 0) with alpha 0.5; rgb is multiplied by alpha, giving (0.5,
    // 0.25, 0), and alpha itself stays 0.5.
    EXPECT_NEAR(c.r, 0.5f, 1e-5f);
    EXPECT_NEAR(c.g, 0.25f, 1e-5f);
    EXPECT_NEAR(c.b, 0.0f, 1e-5f);
    EXPECT_NEAR(c.a, 0.5f, 1e-5f);
    sun->transform()->SetForward(Vector3::forward);
    // Light travelling level with the horizon falls in the middle of the gradient; straight down
    // is its end, 1.
    EXPECT_NEAR(sun->GetGradientLookup(), 0.5f, 1e-6f);
    EXPECT_EQ(sun->GetGradientColor(nullptr), Zemble::Color::white);
    EXPECT_EQ(QzCelestialObject::EvaluateGradient(nullptr, 0.3f), Zemble::Color::white);
}

} // namespace
