#pragma once

#include <memory>

namespace Korrin
{
struct Vector2;
} // namespace Korrin

class AniMeshContainer;

// The pointing arrow shown over an object a tip refers to: an animated composite visual from
// "hintarrow.mesh", drawn above and to the left of its target.
class HintArrow
{
public:
    static constexpr const char* kScript = "hintarrow.mesh";
    static constexpr float kOffsetX = -118.0f;
    static constexpr float kOffsetY = -177.0f;
    // The painted part of the arrow reaches this far to the left of (mirrored: right of) its target and
    // this far above it, as it bobs (8 pixels across and 10 up) towards it; the rest of its picture is
    // clear.
    static constexpr float kPaintedWidth = 118.0f;
    static constexpr float kPaintedHeight = 152.0f;

    HintArrow();
    ~HintArrow();
    HintArrow(const HintArrow&) = delete;
    HintArrow& operator=(const HintArrow&) = delete;

    // The arrow's visual is made by its owner, before Load.
    void Create();
    void Load();
    void Update(float dt);
    // Turns the loaded arrow left to right: it then stands above and to the right of its target.
    void Mirror();
    void Draw(const Korrin::Vector2& target);
    void Release();

    AniMeshContainer* GetContainer() const { return mContainer.get(); }

private:
    std::unique_ptr<AniMeshContainer> mContainer;
    bool mMirrored = false;
};
