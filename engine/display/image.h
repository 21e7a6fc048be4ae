// Pictures: Image shows one file, ImageSheet one frame of a sheet picture cut into frames.
// Both keep the path as given (base directory + relative path, for lookups and the driver's
// dump) and the resolved file the renderer loads. Size comes from the file; it can be set to
// stretch the picture. Loading and its failure are handled by Display's factories.
#pragma once
#include "engine/core/base_dir.h"
#include "engine/display/display_object.h"

#include <filesystem>
#include <string>
#include <vector>

namespace eng {

class Image : public DisplayObject {
public:
    Image(BaseDir base, std::string path, std::filesystem::path file, Size natural)
        : DisplayObject(DisplayKind::Image), base_(base), path_(std::move(path)), file_(std::move(file)),
          natural_(natural), size_(natural) {}

    BaseDir baseDir() const { return base_; }
    const std::string& path() const { return path_; }
    const std::filesystem::path& file() const { return file_; }
    Size naturalSize() const { return natural_; }

    double width() const override { return size_.width; }
    double height() const override { return size_.height; }
    void setSize(double w, double h) { size_ = {w, h}; }

private:
    BaseDir base_;
    std::string path_;
    std::filesystem::path file_;
    Size natural_;
    Size size_;
};

// One frame's rectangle inside the sheet picture, in pixels.
struct SheetFrame {
    double x = 0, y = 0, width = 0, height = 0;
};

class ImageSheet : public DisplayObject {
public:
    ImageSheet(BaseDir base, std::string path, std::filesystem::path file, std::vector<SheetFrame> frames)
        : DisplayObject(DisplayKind::ImageSheet), base_(base), path_(std::move(path)), file_(std::move(file)),
          frames_(std::move(frames)) {}

    BaseDir baseDir() const { return base_; }
    const std::string& path() const { return path_; }
    const std::filesystem::path& file() const { return file_; }
    const std::vector<SheetFrame>& frames() const { return frames_; }
    std::size_t numFrames() const { return frames_.size(); }

    // Frames count from 1; out-of-range numbers are ignored.
    int frame() const { return frame_; }
    bool setFrame(int n);
    const SheetFrame& currentFrame() const { return frames_[static_cast<std::size_t>(frame_ - 1)]; }

    double width() const override { return currentFrame().width; }
    double height() const override { return currentFrame().height; }

private:
    BaseDir base_;
    std::string path_;
    std::filesystem::path file_;
    std::vector<SheetFrame> frames_;
    int frame_ = 1;
};

} // namespace eng
