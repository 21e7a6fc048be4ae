/*
 * Cuts the draw list into runs of neighbouring items with the same page and blend mode and copies
 * each run into one mesh. Meshes are reused by position: the n-th run of a frame gets the n-th
 * mesh, which is replaced only when its picture path differs. Items are never regrouped across a
 * run, because that would change what is drawn over what.
 */
#include "engine/skeleton/skeleton_view.h"

#include "engine/skeleton/skeleton_error.h"

namespace eng::skel {
namespace {

bool sameBatch(const DrawItem& a, const DrawItem& b) { return a.page == b.page && a.blend == b.blend; }

// The runs of vertices and indices of items first to last into one mesh.
void fill(Mesh& mesh, const DrawList& list, std::size_t first, std::size_t last) {
    mesh.vertices.clear();
    mesh.indices.clear();
    for (std::size_t k = first; k < last; ++k) {
        const DrawItem& item = list.items[k];
        // Item indices count from the item's own first vertex, so they are shifted by the vertices
        // already in the mesh: after a 4-vertex item, index 2 of the next one becomes 6.
        const int base = static_cast<int>(mesh.vertices.size());
        for (int i = 0; i < item.vertexCount; ++i) {
            const DrawVertex& v = list.vertex(item, i);
            mesh.vertices.push_back({v.x, v.y, v.u, v.v, static_cast<float>(v.color.r), static_cast<float>(v.color.g),
                                     static_cast<float>(v.color.b), static_cast<float>(v.color.a)});
        }
        for (int i = 0; i < item.indexCount; ++i) mesh.indices.push_back(base + list.index(item, i));
    }
}

} // namespace

SkeletonView::SkeletonView(Display& display, Ref<Group> parent, BaseDir base)
    : display_(display), base_(base), group_(display.newGroup(parent)) {}

void SkeletonView::show(const DrawList& list) {
    if (!group_) return;
    std::size_t used = 0;
    const auto& items = list.items;
    for (std::size_t i = 0; i < items.size();) {
        std::size_t j = i + 1;
        while (j < items.size() && sameBatch(items[i], items[j])) ++j;
        Mesh* mesh = meshAt(used++, items[i]);
        fill(*mesh, list, i, j);
        mesh->blend = items[i].blend;
        mesh->isVisible = true;
        i = j;
    }
    // A frame with fewer runs than an earlier one hides and empties the surplus meshes but keeps
    // them for later frames.
    for (std::size_t k = used; k < meshes_.size(); ++k)
        if (Mesh* m = meshes_[k].get()) {
            m->isVisible = false;
            m->vertices.clear();
            m->indices.clear();
        }
}

// The index-th mesh, made again (in the same place) when it shows another page.
Mesh* SkeletonView::meshAt(std::size_t index, const DrawItem& item) {
    const std::string& path = item.page->texturePath;
    Mesh* old = index < meshes_.size() ? meshes_[index].get() : nullptr;
    if (old && old->path() == path) return old;
    std::string error;
    Ref<Mesh> mesh = display_.newMesh(group_, path, base_, &error);
    if (!mesh) throw SkeletonError("skeleton: page picture '" + path + "' cannot be shown: " + error);
    Group* g = group_.get();
    if (old) {
        // The index is read while old is still in the group, so the replacement takes over its
        // place in the draw order. The entry in meshes_ still holds old until it is overwritten
        // below.
        g->insertAt(static_cast<std::size_t>(g->indexOf(old)), mesh);
        old->removeSelf();
        meshes_[index] = mesh;
    } else {
        if (index >= meshes_.size()) meshes_.resize(index + 1);
        meshes_[index] = mesh;
    }
    return mesh.get();
}

} // namespace eng::skel
