/*
 * Checks the camera's conversions between world and screen against each other, against its
 * matrices and against positions worked out by hand. Screen points are in pixels of a 540 x 960
 * picture with the origin at the bottom left, and their z is the distance in front of the camera.
 * MakeCamera builds a tagged camera in either projection; loops that try both destroy it and run a
 * frame before the next pass. The last test covers how Camera::Main chooses.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Camera;
using engine::Vector3;

class CameraTest : public testsupport::EngineTest {
protected:
    // Both the field of view and the orthographic size are set, so a test may switch the
    // projection later.
    Camera& MakeCamera(Vector3 position, Vector3 euler, bool orthographic) {
        auto& go = World().CreateGameObject("Main Camera");
        go.tag = "MainCamera";
        go.GetTransform().SetPosition(position);
        go.GetTransform().SetEulerAngles(euler);
        auto& cam = go.AddComponent<Camera>();
        cam.orthographic = orthographic;
        cam.fieldOfView = 50.0f;
        cam.orthographicSize = 6.0f;
        return cam;
    }
};

void ExpectNear(Vector3 a, Vector3 b, float eps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(CameraTest, ScreenAndWorldPointsRoundTripInBothProjections) {
    for (bool ortho : {false, true}) {
        SCOPED_TRACE(ortho ? "orthographic" : "perspective");
        Camera& cam = MakeCamera({1.0f, 8.0f, -12.0f}, {25.0f, -10.0f, 3.0f}, ortho);
        for (Vector3 screen : {Vector3(0, 0, 5), Vector3(270, 480, 12), Vector3(540, 960, 30),
                               Vector3(13, 901, 0.5f)}) {
            // The depth in z fixes where along the line of sight the world point lies; a pixel
            // alone would not name one point.
            const Vector3 world = cam.ScreenToWorldPoint(screen);
            ExpectNear(cam.WorldToScreenPoint(world), screen, 1e-2f);
        }
        World().Destroy(cam.GetGameObject());
        RunFrames(1);
    }
}

TEST_F(CameraTest, ViewProjectionMatrixAgreesWithWorldToScreenPoint) {
    // The renderer and UI raycasts use the matrices; game code uses the conversions.
    for (bool ortho : {false, true}) {
        SCOPED_TRACE(ortho ? "orthographic" : "perspective");
        Camera& cam = MakeCamera({-2.0f, 3.0f, -9.0f}, {15.0f, 20.0f, 0.0f}, ortho);
        // A shift on both axes makes the comparison fail if either the matrix or the conversion
        // leaves it out.
        cam.lensShift = {0.05f, -0.2f};
        const Vector3 world(1.5f, -0.5f, 4.0f);
        const engine::Vector4 clip = cam.ViewProjectionMatrix() * engine::Vector4(world, 1.0f);
        // Dividing by w turns clip space into -1 to 1; the checks below stretch that to pixels, so
        // that x = 0 becomes 270.
        const engine::Vector2 ndc = engine::Vector2(clip) / clip.w;
        const Vector3 screen = cam.WorldToScreenPoint(world);
        EXPECT_NEAR((ndc.x + 1.0f) * 0.5f * 540.0f, screen.x, 1e-2f);
        EXPECT_NEAR((ndc.y + 1.0f) * 0.5f * 960.0f, screen.y, 1e-2f);
        EXPECT_GT(screen.z, 0.0f) << "the point is in front of the camera";
        World().Destroy(cam.GetGameObject());
        RunFrames(1);
    }
}

TEST_F(CameraTest, LensShiftMovesThePictureBySizesOfTheScreenBothWays) {
    for (bool ortho : {false, true}) {
        SCOPED_TRACE(ortho ? "orthographic" : "perspective");
        Camera& cam = MakeCamera({0, 0, -10}, {0, 0, 0}, ortho);
        cam.lensShift = {0.25f, 0.1f};
        // Without a shift the world origin would sit mid-screen at (270, 480); a quarter of 540
        // adds 135 and a tenth of 960 adds 96.
        ExpectNear(cam.WorldToScreenPoint({0, 0, 0}), {270 + 135, 480 + 96, 10}, 1e-3f);
        ExpectNear(cam.ScreenToWorldPoint({405, 576, 10}), {0, 0, 0}, 1e-4f);
        World().Destroy(cam.GetGameObject());
        RunFrames(1);
    }
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheVisibleHeightAtAnyDistance) {
    Camera& cam = MakeCamera({0, 0, -10}, {0, 0, 0}, true);
    // The half height of 6 times 0.5625 gives a half width of 3.375, so (3.375, -6) is the bottom
    // right corner.
    const float aspect = 540.0f / 960.0f;
    for (float z : {1.0f, 10.0f, 100.0f}) {
        ExpectNear(cam.WorldToScreenPoint({0, 6, z}), {270, 960, z + 10}, 1e-3f);
        ExpectNear(cam.WorldToScreenPoint({6 * aspect, -6, z}), {540, 0, z + 10}, 1e-3f);
    }
}

TEST_F(CameraTest, PerspectiveFieldOfViewSpansTheScreenHeight) {
    Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 0}, false);
    const float d = 10.0f;
    // Half of the 50 degree field lies above the axis: tan(25 degrees) * 10 is about 4.66, which
    // must land on the top edge.
    const float top = std::tan(25.0f * engine::kDeg2Rad) * d;
    ExpectNear(cam.WorldToScreenPoint({0, top, d}), {270, 960, d}, 1e-2f);
    ExpectNear(cam.WorldToScreenPoint({0, 0, d}), {270, 480, d}, 1e-3f);
    // The camera looks along +z: x stays to the right.
    EXPECT_GT(cam.WorldToScreenPoint({1, 0, d}).x, 270.0f);
}

TEST_F(CameraTest, RaysStartOnTheNearPlaneAndPassThroughTheScreenPoint) {
    Camera& persp = MakeCamera({0, 2, -10}, {10, 0, 0}, false);
    const engine::Ray ray = persp.ScreenPointToRay({100, 700});
    // A second point under the same pixel, 20 in front: the line to it from the ray's origin must
    // run along the ray's direction.
    const Vector3 far = persp.ScreenToWorldPoint({100, 700, 20});
    const Vector3 toFar = glm::normalize(far - ray.origin);
    ExpectNear(toFar, ray.direction, 1e-4f);
    EXPECT_NEAR(persp.WorldToScreenPoint(ray.origin).z, persp.nearClipPlane, 1e-4f);

    persp.orthographic = true;
    const engine::Ray flat = persp.ScreenPointToRay({100, 700});
    // Orthographic rays run parallel to the camera's forward axis, whatever the pixel.
    ExpectNear(flat.direction, persp.GetTransform().Rotation() * Vector3(0, 0, 1), 1e-5f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    auto& other = World().CreateGameObject("Other").AddComponent<Camera>();
    Camera& first = MakeCamera({0, 0, 0}, {0, 0, 0}, false);
    Camera& second = MakeCamera({0, 0, 0}, {0, 0, 0}, true);
    // The untagged camera was created before both tagged ones and must still be passed over.
    EXPECT_EQ(Camera::Main(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &second);
    second.GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr) << "an untagged camera is never the main one";
    (void)other;
    World().Destroy(first.GetGameObject());
    // Enabling the destroyed camera again, with no frame run since, shows that the destruction
    // takes it out and not the disabled state.
    first.SetEnabled(true);
    EXPECT_EQ(Camera::Main(), nullptr) << "a destroyed camera is gone at once";
}

}  // namespace
