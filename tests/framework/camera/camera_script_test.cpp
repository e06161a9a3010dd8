/*
 * Checks how CameraScript fits a camera to screens of different shapes, either by changing its
 * orthographic size or by shrinking its viewport rectangle. The fixture builds the fitting
 * component on an inactive node and points it at a separate camera; a test sets the fields it
 * needs, activates the node and then steps the harness or calls UpdateCamera. Results are read
 * from the camera and from the log, whose lines tell which branch ran.
 */
#include "framework/camera/camera_script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "framework/camera/register_camera_types.h"
#include "platform/core/node.h"
#include "platform/render/camera.h"
#include "platform/testing/harness.h"

namespace {

platform::HarnessOptions screen(int width, int height) {
    platform::HarnessOptions options;
    options.screenWidth = width;
    options.screenHeight = height;
    return options;
}

class CameraScriptTest : public ::testing::Test {
protected:
    CameraScriptTest() : h(screen(1080, 1920)) {
        VantorGameEngine::registerCameraTypes();
        holder = platform::Node::create("CameraFit");
        camera = platform::Node::create("UICamera")->addComponent<platform::Camera>();
        // Fields are set before the first start fits the camera.
        holder->setActive(false);
        fit = holder->addComponent<CameraScript>();
        fit->cameraToUpdate = camera;
    }

    // Compares the whole line, so a bare branch number such as "2" is not satisfied by "test 2" or
    // by the digits of a ratio.
    bool logged(const std::string& line) {
        const auto lines = h.log().lines();
        return std::any_of(lines.begin(), lines.end(),
                           [&line](const platform::LogLine& l) { return l.text == line; });
    }
    platform::Node* backgroundCam() const { return holder->find("BackgroundCam"); }

    platform::Harness h;
    platform::Node* holder = nullptr;
    platform::Camera* camera = nullptr;
    CameraScript* fit = nullptr;
};

TEST_F(CameraScriptTest, WithTheDefaultsAPortraitPhoneGetsALargerOrthographicSize) {
    holder->setActive(true);
    h.step();
    EXPECT_TRUE(h.log().containsInfo("screenRatio 0.5625"));
    EXPECT_TRUE(h.log().containsInfo("targetRatio 0.75"));
    EXPECT_TRUE(logged("2"));
    // The screen's 1080 / 1920 = 0.5625 is narrower than the target 0.75, so the base size of 640
    // grows by 0.75 / 0.5625: 640 x 1.3333 = 853.333.
    EXPECT_NEAR(camera->orthographicSize, 853.333f, 1e-2f);
    EXPECT_FLOAT_EQ(camera->aspect(), 0.5625f);
}

TEST_F(CameraScriptTest, OrthographicSizeFollowsTheTargetOnWiderScreensAndCanForceItsAspect) {
    fit->forceAspectRatio = true;
    holder->setActive(true);
    h.app().setScreenSize(1280, 960);
    fit->updateIt = true;
    h.step();
    EXPECT_TRUE(logged("1"));
    EXPECT_FLOAT_EQ(camera->orthographicSize, 640);
    EXPECT_FLOAT_EQ(camera->aspect(), 0.75f);
    EXPECT_FALSE(fit->updateIt);
}

TEST_F(CameraScriptTest, ViewportModeLetterboxesNarrowScreensAndDropsTheBarsOnWideOnes) {
    fit->useOrtoSize = false;
    fit->useBackgroundCam = true;
    holder->setActive(true);
    h.step();
    EXPECT_TRUE(h.log().containsInfo("test 2"));
    // The viewport keeps 0.5625 / 0.75 = 0.75 of the height, and the bars split the rest: (1 -
    // 0.75) / 2 = 0.125 each.
    EXPECT_FLOAT_EQ(camera->rect.y, 0.125f);
    EXPECT_FLOAT_EQ(camera->rect.height, 0.75f);
    ASSERT_NE(backgroundCam(), nullptr);
    auto* black = backgroundCam()->getComponent<platform::Camera>();
    EXPECT_EQ(black->cullingMask, 0u);
    EXPECT_EQ(black->clearFlags, platform::CameraClearFlags::SolidColor);
    EXPECT_LT(black->depth, -2e9f);

    fit->UpdateCamera();
    EXPECT_EQ(holder->children().size(), 1u) << "one background camera is shared";

    h.app().setScreenSize(1920, 1080);
    fit->UpdateCamera();
    EXPECT_TRUE(h.log().containsInfo("test 3"));
    // No step runs between the fit and this check, so the background node must be gone from its
    // parent as soon as UpdateCamera returns.
    EXPECT_EQ(backgroundCam(), nullptr);
    EXPECT_FLOAT_EQ(camera->rect.height, 1);

    h.app().setScreenSize(961, 1280);  // 0.7507 against 0.75: equal to two decimals
    fit->UpdateCamera();
    EXPECT_TRUE(logged("test 1"));
    EXPECT_FLOAT_EQ(camera->rect.y, 0);
}

TEST_F(CameraScriptTest, WithoutACameraItSaysSoAndChangesNothing) {
    fit->cameraToUpdate = nullptr;
    holder->setActive(true);
    h.step();
    EXPECT_EQ(h.log().count("No camera available"), 2) << "at creation and at the first fit";
    EXPECT_FALSE(h.log().containsInfo("screenRatio"));
}

}  // namespace
