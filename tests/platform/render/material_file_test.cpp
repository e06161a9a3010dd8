/*
 * Loads small material files from a temporary asset folder and checks the emission read from each,
 * including the error for a value out of range.
 */
#include <gtest/gtest.h>

#include <string>

#include "../data/temp_assets.h"
#include "platform/render/material.h"

namespace platform {
namespace {

TEST(MaterialFile, ReadsItsEmissionAndRefusesOneOutsideZeroToOne) {
    const data_test::TempAssets assets({{"materials/lit.json", R"({"color": "#FFC933"})"},
                                        {"materials/glowing.json", R"({"emission": 0.5})"},
                                        {"materials/bad.json", R"({"emission": 1.5})"}});
    // A file that leaves emission out gets 0.
    EXPECT_EQ(Material::load(assets.path(), "materials/lit.json")->emission, 0);
    // 0.5 has an exact float value, so plain equality holds.
    EXPECT_EQ(Material::load(assets.path(), "materials/glowing.json")->emission, 0.5f);
    try {
        (void)Material::load(assets.path(), "materials/bad.json");
        ADD_FAILURE() << "an emission of 1.5 was taken";
    } catch (const std::runtime_error& error) {
        // The message must name both the file and the field, so that whoever edits the assets can
        // find the bad value.
        EXPECT_NE(std::string(error.what()).find("materials/bad.json"), std::string::npos)
            << error.what();
        EXPECT_NE(std::string(error.what()).find("emission: expected a number from 0 to 1"),
                  std::string::npos)
            << error.what();
    }
}

}  // namespace
}  // namespace platform
