#pragma once
// One kind of obstacle row in the ending run: what it clones, how many, how far apart, and
// which rows it may fill.

#include <cstdint>

#include "platform/Runtime.h"

namespace Vantorel::RunnerGenerator::Ending {

struct BaseEndingObject {
    rt::Ref<rt::Object> ObjectTemplate;
    // Obstacles for i = 0, 1, 2, ... while i < ObjectPerRow.
    float ObjectPerRow = 0.0f;
    float DistanceBetweenObjects = 0.0f;
    rt::Vec3 PositionOffset;  // authored; not read
    // Rows whose index is a multiple of it; 0 never matches.
    std::int32_t Frequency = 0;
    float RowDistance = 0.0f;

    static void Reflect(rt::Fields<BaseEndingObject>& f) {
        f.field("ObjectTemplate", &BaseEndingObject::ObjectTemplate);
        f.field("ObjectPerRow", &BaseEndingObject::ObjectPerRow);
        f.field("DistanceBetweenObjects", &BaseEndingObject::DistanceBetweenObjects);
        f.field("PositionOffset", &BaseEndingObject::PositionOffset);
        f.field("Frequency", &BaseEndingObject::Frequency);
        f.field("RowDistance", &BaseEndingObject::RowDistance);
    }
};

}  // namespace Vantorel::RunnerGenerator::Ending
