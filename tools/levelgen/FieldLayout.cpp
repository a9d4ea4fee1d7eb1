/*
 * Places one level's map pictures, then returns the placing's faults and the field checks' faults,
 * each as a short sentence.
 */
#include "tools/levelgen/FieldLayout.h"

#include "tools/levelgen/FieldCheck.h"
#include "tools/levelgen/FieldPlacement.h"

namespace FieldLayout
{

std::vector<std::string> Check(const LevelMap& map, const std::vector<BackdropPiece>& backdrop,
                               const Box& topBar, const EntityPictures& pictures)
{
    // FieldCheck keeps a reference to this placement, so the placement must outlive the check
    // call.
    const FieldPlacement placed(map, pictures);
    return FieldCheck(placed, topBar).Check(backdrop, map.Background(), map.HasThieves());
}

} // namespace FieldLayout
