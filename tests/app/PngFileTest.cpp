/*
 * Checks WritePng by reading its files back with the separate reader in PngReader, and checks that
 * its two kinds of failure are explained in the error text.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "PngReader.h"
#include "app/PngFile.h"

namespace crownfield {
namespace {

// Each test gets a folder named after itself, emptied first so that files from an earlier run
// cannot affect it.
std::filesystem::path TestFolder() {
    auto folder =
        std::filesystem::temp_directory_path() /
        ("crownfield-png-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

TEST(PngFile, WrittenPictureReadsBackPixelForPixelWithRowsFromTheTop) {
    const PixelSize size{3, 2};
    // Alpha 128 and 0 show that colours are kept as they are, even under transparency.
    const std::vector<uint8_t> rgba = {
        255, 0,  0,  255, 0,  255, 0,  255, 0,  0,  255, 255,  // top row: red, green, blue
        10,  20, 30, 255, 40, 50,  60, 128, 70, 80, 90,  0,    // bottom row
    };
    const auto file = TestFolder() / "picture.png";
    std::string error;
    ASSERT_TRUE(WritePng(file, size, rgba, error)) << error;

    std::optional<testing::Picture> picture = testing::ReadPng(file.string(), error);
    ASSERT_TRUE(picture.has_value()) << error;
    EXPECT_EQ(picture->width, 3);
    EXPECT_EQ(picture->height, 2);
    EXPECT_EQ(picture->rgba, rgba);
}

TEST(PngFile, FailuresSayWhy) {
    std::string error;
    EXPECT_FALSE(WritePng(TestFolder() / "missing" / "picture.png", {1, 1}, {1, 2, 3, 4}, error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;

    // A 2 by 2 picture needs 2 * 2 * 4 = 16 bytes, and only 4 are given.
    EXPECT_FALSE(WritePng(TestFolder() / "short.png", {2, 2}, {1, 2, 3, 4}, error));
    EXPECT_NE(error.find("size does not match"), std::string::npos) << error;
}

}  // namespace
}  // namespace crownfield
