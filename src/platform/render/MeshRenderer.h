#pragma once

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/tween/IFadeable.h"

#include <memory>
#include <vector>

// Draws a mesh with materials. Materials are shared by default: a clone made with Instantiate
// points at the same material objects as its template, so recolouring a shared material
// recolours every renderer using it. material()/materials() give this renderer copies of its
// own, made on first use, for changes that must stay on one object.
// A mesh has a single surface, so only the first material is drawn; the rest are kept for
// game code that looks them up by position (the first one is a car's body paint).
// A fade drives the alpha of the renderer's own copy of its first material: below 1 the mesh is
// drawn see-through after the opaque ones, at 0 not at all.
class MeshRenderer final : public Behaviour<MeshRenderer>, public IFadeable {
public:
    // Shared with every renderer holding the same pointer; not copied by Instantiate.
    std::shared_ptr<Mesh> mesh;

    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material);
    // The copy shares the original's materials; copies private to the original stay the
    // original's, so the clone makes its own on first use of material().
    MeshRenderer(const MeshRenderer& other);

    // The first material; null when there is none.
    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

    // The first material as this renderer's own copy (a new default one when there is none).
    Material& material();
    // Every material as this renderer's own copy.
    const std::vector<std::shared_ptr<Material>>& materials();

    float alpha() const override;
    void SetAlpha(float alpha) override;

private:
    void MakeOwn(std::size_t index);

    std::vector<std::shared_ptr<Material>> materials_;
    // Which entries of materials_ are copies this renderer made for itself.
    std::vector<bool> own_;
};
