#pragma once
// A ribbon behind a moving object: it keeps the object's recent positions and the renderer
// draws them as a strip that faces the camera, fading from the start colour at the object
// to the end colour where the trail ends `time` seconds back. The material's colour, when
// there is a material, tints the whole ribbon.

#include <vector>

#include "platform/base/Math.h"
#include "platform/render/Renderer.h"

namespace rt {

class TrailRenderer : public Renderer {
public:
    struct Point {
        Vec3 position;
        double time;  // game time when the object was there
    };

    float time = 0.5f;   // seconds a point lives
    float width = 0.2f;  // world units across
    Color start_color = Color::white();
    Color end_color{1, 1, 1, 0};
    bool emitting = true;
    float point_spacing = 0.1f;  // a new point once the object moved this far

    // Forgets the history, so a pooled object that reappears elsewhere leaves no streak.
    void clear() { points_.clear(); }
    // Records where the object is at `now` and drops points older than `time`; calling it
    // again at the same time does nothing.
    void sample(double now);
    const std::vector<Point>& points() const { return points_; }

    void on_enabled() override { clear(); }
    // Every frame, drawn or not, so a picture shows the same ribbon however many of the
    // frames before it were drawn.
    void on_after_frame() override;

    static void Reflect(Fields<TrailRenderer>& f) {
        f.include<Renderer>();
        f.field("m_Time", &TrailRenderer::time);
        f.field("m_Width", &TrailRenderer::width);
        f.field("m_StartColor", &TrailRenderer::start_color);
        f.field("m_EndColor", &TrailRenderer::end_color);
        f.field("m_Emitting", &TrailRenderer::emitting);
        f.field("m_PointSpacing", &TrailRenderer::point_spacing);
    }

private:
    std::vector<Point> points_;
    double sampled_at_ = -1.0;
};

}  // namespace rt
