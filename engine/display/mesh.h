// Mesh: triangles cut from one texture picture, each vertex with a position in the mesh's own
// coordinates, texture coordinates (0..1) and a colour. The skeleton runtime rewrites the
// vertices every frame; the vectors keep their capacity so that costs no allocation.
#pragma once
#include "engine/core/base_dir.h"
#include "engine/display/display_object.h"

#include <filesystem>
#include <string>
#include <vector>

namespace eng {

// How the mesh's pixels combine with what is beneath them.
enum class BlendMode { Normal, Additive, Multiply, Screen };

struct MeshVertex {
    float x = 0, y = 0;
    float u = 0, v = 0;
    float r = 1, g = 1, b = 1, a = 1;
};

class Mesh : public DisplayObject {
public:
    Mesh(BaseDir base, std::string path, std::filesystem::path file, Size textureSize)
        : DisplayObject(DisplayKind::Mesh), base_(base), path_(std::move(path)), file_(std::move(file)),
          textureSize_(textureSize) {}

    BaseDir baseDir() const { return base_; }
    const std::string& path() const { return path_; }
    const std::filesystem::path& file() const { return file_; }
    Size textureSize() const { return textureSize_; }

    // Three indices per triangle into vertices.
    std::vector<MeshVertex> vertices;
    std::vector<int> indices;
    BlendMode blend = BlendMode::Normal;

    Bounds localBounds() const override;  // of the vertices; anchors do not move a mesh
    double width() const override { return localBounds().width(); }
    double height() const override { return localBounds().height(); }
    bool hitsLocal(Point p) const override;  // inside one of the triangles

private:
    BaseDir base_;
    std::string path_;
    std::filesystem::path file_;
    Size textureSize_;
};

} // namespace eng
