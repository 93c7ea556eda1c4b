/*
 * Keeps a list of materials and, beside it, a flag per entry telling whether that entry is this
 * renderer's own copy. The setters and the copy constructor mark entries as shared, and MakeOwn
 * swaps a shared entry for a copy the first time one is asked for, which is how SetAlpha avoids
 * writing to a shared material. Both lists must keep the same length.
 */
#include "platform/render/MeshRenderer.h"

#include <utility>

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> meshToDraw, std::shared_ptr<Material> material)
    : mesh(std::move(meshToDraw)) {
    SetSharedMaterial(std::move(material));
}

MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Behaviour(other), mesh(other.mesh), materials_(other.materials_), own_(other.materials_.size(), false) {}

std::shared_ptr<Material> MeshRenderer::sharedMaterial() const {
    return materials_.empty() ? nullptr : materials_.front();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
        own_.push_back(false);
    } else {
        materials_.front() = std::move(material);
        own_.front() = false;
    }
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    own_.assign(materials_.size(), false);
}

Material& MeshRenderer::material() {
    // Adds a null entry so that index 0 exists; MakeOwn then fills it with a default material.
    if (materials_.empty()) SetSharedMaterial(nullptr);
    MakeOwn(0);
    return *materials_.front();
}

const std::vector<std::shared_ptr<Material>>& MeshRenderer::materials() {
    for (std::size_t i = 0; i < materials_.size(); ++i) MakeOwn(i);
    return materials_;
}

void MeshRenderer::MakeOwn(std::size_t index) {
    if (own_[index]) return;
    const std::shared_ptr<Material>& shared = materials_[index];
    materials_[index] = shared ? std::make_shared<Material>(*shared) : std::make_shared<Material>();
    own_[index] = true;
}

float MeshRenderer::alpha() const {
    // Reads without making a copy, so asking for the alpha leaves the material shared.
    const std::shared_ptr<Material> first = sharedMaterial();
    return first ? first->color.a : 1.0f;
}

void MeshRenderer::SetAlpha(float alpha) { material().color.a = alpha; }
