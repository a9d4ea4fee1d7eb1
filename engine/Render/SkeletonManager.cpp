/*
 * Owns skeletons in a list. AddSkeleton builds one, which loads its script file at once, and
 * returns a pointer the caller keeps. DeleteSkeleton finds it again by that pointer.
 */
#include "engine/Render/SkeletonManager.h"

#include "engine/Log/ReportAssert.h"
#include "engine/Render/Skeleton.h"

#include <algorithm>

namespace Korrin
{

SkeletonManager::SkeletonManager() = default;
SkeletonManager::~SkeletonManager() = default;

SkeletonManager* SkeletonManager::GetInstance()
{
    return CheckedInstance("SkeletonManager::mSingleton==NULL", kEngineModule,
                           "Source\\Render\\SkeletonManager", 12);
}

Skeleton* SkeletonManager::AddSkeleton(const std::string& file, const std::string& table)
{
    // A skeleton whose table was missing is still kept and returned, with a null root.
    mSkeletons.push_back(std::make_unique<Skeleton>(file, table));
    return mSkeletons.back().get();
}

bool SkeletonManager::DeleteSkeleton(Skeleton* skeleton)
{
    // The search compares pointers one by one.
    const auto found =
        std::find_if(mSkeletons.begin(), mSkeletons.end(),
                     [skeleton](const std::unique_ptr<Skeleton>& kept) { return kept.get() == skeleton; });
    if (found == mSkeletons.end())
    {
        return false;
    }
    mSkeletons.erase(found);
    return true;
}

} // namespace Korrin
