/*
 * Uploads the font's coverage as one GL texture shared by the scene and UI passes, then runs each
 * frame through them. For the scene, the live cameras are sorted by depth, and each has its draw
 * list built and drawn in turn. The single list_ is refilled for each camera, while stats_ adds up
 * across cameras and the UI until begin_frame() clears it.
 */
#include "platform/video/FrameRenderer.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/render/SceneLook.h"
#include "platform/video/GlObjects.h"
#include "platform/video/ScenePass.h"
#include "platform/video/UiPass.h"

namespace rt {

// ScenePass keeps only the raw id of the atlas, so the texture must outlive it. Members are
// destroyed in reverse order, which is why atlas comes first.
struct FrameRenderer::Gpu {
    gl::Texture atlas;
    ScenePass scene;
    UiPass ui;
};

FrameRenderer::FrameRenderer() = default;
// Defined here because deleting the Gpu needs its full type, which the header only declares.
FrameRenderer::~FrameRenderer() = default;

std::unique_ptr<FrameRenderer> FrameRenderer::create(const std::filesystem::path& assets_root,
                                                     std::string* error, ShaderTarget target) {
    std::unique_ptr<FrameRenderer> r(new FrameRenderer());
    r->font_ = Font::load_from_assets(assets_root, error);
    if (!r->font_) return nullptr;
    r->gpu_ = std::make_unique<Gpu>();
    Gpu& g = *r->gpu_;

    g.atlas = gl::Texture::make();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, g.atlas.id());
    // Rows are tightly packed bytes. With GL's default alignment of 4, a 510-texel row would be
    // read as 512 bytes and the glyphs would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, r->font_->atlas_width(), r->font_->atlas_height(), 0,
                 GL_RED, GL_UNSIGNED_BYTE, r->font_->atlas().data());
    // Only level 0 is uploaded, and the default minifying filter expects mipmaps, so the texture
    // would be incomplete without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    if (!g.scene.init(target, r->font_, g.atlas.id(), error)) return nullptr;
    if (!g.ui.init(target, r->font_, g.atlas.id(), error)) return nullptr;
    return r;
}

void FrameRenderer::draw_scene(Vec2 pixel_size) {
    std::vector<Camera*> cameras;
    for (Camera* c : Engine::current().find_all<Camera>()) {
        // A camera that draws no layer and clears no colour (a UI camera) has nothing to do.
        bool idle = c->layer_mask == 0 &&
                    (c->clear == Camera::Clear::DepthOnly || c->clear == Camera::Clear::Nothing);
        if (c->is_live() && !idle) cameras.push_back(c);
    }
    // Cameras of equal depth keep the order find_all() gave them.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

    double now = frame_clock().time;
    if (cameras.empty()) {
        // Nothing looks at the scene yet (the boot screens): the default sky alone.
        list_.clear();
        list_.camera.projection = Mat4::perspective(60.0f, 1.0f, 0.3f, 1000.0f);
        SkyColors sky = default_sky_colors();
        list_.look.sky_top = sky.top;
        list_.look.sky_bottom = sky.bottom;
        gpu_->scene.draw(list_, pixel_size, stats_);
        return;
    }
    for (Camera* camera : cameras) {
        std::vector<CameraRenderListener*> listeners;
        for (const auto& c : camera->object().components())
            if (auto* l = dynamic_cast<CameraRenderListener*>(c.get());
                l && l->is_live())
                listeners.push_back(l);
        // Runs before the list is built, so what a listener changes on the camera still counts for
        // this draw. The same listeners get the post call, even if one stops being live in
        // between.
        for (CameraRenderListener* l : listeners) l->on_pre_render(*camera);
        build_draw_list(*camera, now, list_);
        gpu_->scene.draw(list_, pixel_size, stats_);
        for (CameraRenderListener* l : listeners) l->on_post_render(*camera);
        ++stats_.cameras;
    }
}

void FrameRenderer::draw_ui(const UiDrawList& list, Vec2 pixel_size) {
    gpu_->ui.draw(list, pixel_size, stats_);
}

}  // namespace rt
