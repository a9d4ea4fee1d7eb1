/*
 * Runs picture decoding on a small pool of threads. Decode wraps one file in a packaged task,
 * queues it under the lock, wakes one worker and returns the task's future at once. Each worker
 * takes tasks off the front of the queue until it is told to stop and the queue is empty. The
 * destructor sets the stop flag under the lock, wakes every worker and joins them.
 */
#include "engine/Render/DecodeWorkers.h"

#include "engine/File/FileData.h"
#include "platform/Device/GraphicsDevice.h"

#include <algorithm>
#include <cxxabi.h>
#include <type_traits>
#include <utility>

namespace Korrin
{

namespace
{

// More threads than this gain little: the main thread makes the pictures' requests one by one.
constexpr int kMostThreads = 4;

} // namespace

DecodeWorkers::DecodeWorkers(int threads)
{
    // At least one thread is started, even for a count of zero or less.
    for (int index = 0; index < std::max(threads, 1); ++index)
    {
        mThreads.emplace_back([this] { Work(); });
    }
}

DecodeWorkers::~DecodeWorkers()
{
    {
        std::lock_guard<std::mutex> guard(mLock);
        mStopping = true;
    }
    mWake.notify_all();
    for (std::thread& thread : mThreads)
    {
        thread.join();
    }
}

int DecodeWorkers::ThreadsFor(unsigned cores)
{
    // One core is left to the main thread. Example: 8 cores give 7, which is clamped to 4; 1 core
    // gives 0, which is raised to 1.
    return std::clamp(static_cast<int>(cores) - 1, 1, kMostThreads);
}

std::future<DecodeWorkers::Result> DecodeWorkers::Decode(FileData file, int maxSide)
{
    // The file is moved into the task, so its bytes stay alive until a worker runs it. An
    // exception thrown by the decode is stored in the future.
    std::packaged_task<Result()> task(
        [file = std::move(file), maxSide]
        { return Platform::GraphicsDevice::DecodePicture(file.GetData(), file.GetSize(), maxSide); });
    std::future<Result> result = task.get_future();
    {
        std::lock_guard<std::mutex> guard(mLock);
        mQueue.push_back(std::move(task));
    }
    mWake.notify_one();
    return result;
}

void DecodeWorkers::Work()
{
    for (;;)
    {
        std::packaged_task<Result()> task;
        {
            std::unique_lock<std::mutex> guard(mLock);
            mWake.wait(guard, [this] { return mStopping || !mQueue.empty(); });
            // A worker returns only when the queue is empty, so after a stop it still runs the
            // tasks left in the queue.
            if (mQueue.empty())
            {
                return;
            }
            task = std::move(mQueue.front());
            mQueue.pop_front();
        }
        task();
    }
}

} // namespace Korrin
