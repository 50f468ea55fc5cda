// Host-side helpers: memory stream, parameter change lists, host context and
// the recording component handler.
#include <gtest/gtest.h>

#include <cstring>

#include "AllocationCounter.h"
#include "vst3layer/helpers/InterfacePtr.h"
#include "vst3layer/helpers/String16.h"
#include "vst3layer/hosting/HostApplication.h"
#include "vst3layer/hosting/HostParameterChanges.h"
#include "vst3layer/hosting/MemoryStream.h"
#include "vst3layer/hosting/RecordingComponentHandler.h"
#include "vst3layer/interfaces/ContextMenu.h"

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace vst3layer;

// Cursor arithmetic on the 11 stored bytes: seeking -5 from the end lands on 6, and seeking -2
// from the current position then lands on 4.
TEST(Vst3MemoryStream, WriteSeekReadTell) {
    MemoryStream stream;
    char text[] = "hello world";
    int32 count = 0;
    ASSERT_EQ(stream.write(text, 11, &count), kResultOk);
    EXPECT_EQ(count, 11);
    int64 position = -1;
    EXPECT_EQ(stream.seek(6, IBStream::kIBSeekSet, &position), kResultOk);
    EXPECT_EQ(position, 6);
    char out[16] = {};
    EXPECT_EQ(stream.read(out, 16, &count), kResultOk);
    // Asking for 16 bytes at position 6 yields the 5 that remain and still answers kResultOk.
    EXPECT_EQ(count, 5) << "only what is left";
    EXPECT_STREQ(out, "world");
    EXPECT_EQ(stream.read(out, 4, &count), kResultOk);
    // Reading at the end is not an error: kResultOk with a count of 0.
    EXPECT_EQ(count, 0) << "at the end";
    EXPECT_EQ(stream.seek(-5, IBStream::kIBSeekEnd, nullptr), kResultOk);
    EXPECT_EQ(stream.tell(&position), kResultOk);
    EXPECT_EQ(position, 6);
    EXPECT_EQ(stream.seek(-2, IBStream::kIBSeekCur, &position), kResultOk);
    EXPECT_EQ(position, 4);
}

// Each bad argument answers kInvalidArgument and leaves the position unchanged. A refused read
// still sets count to 0, and a null count pointer is allowed.
TEST(Vst3MemoryStream, RefusesBadArgumentsWithoutMovingTheCursor) {
    MemoryStream stream(std::vector<unsigned char>{1, 2, 3});
    int64 position = 0;
    EXPECT_EQ(stream.seek(-1, IBStream::kIBSeekSet, &position), kInvalidArgument);
    EXPECT_EQ(stream.seek(0, 7, &position), kInvalidArgument);
    EXPECT_EQ(stream.position(), 0);
    int32 count = 5;
    char buffer[4];
    EXPECT_EQ(stream.read(buffer, -1, &count), kInvalidArgument);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(stream.read(nullptr, 2, &count), kInvalidArgument);
    EXPECT_EQ(stream.write(nullptr, 2, nullptr), kInvalidArgument);
    EXPECT_EQ(stream.tell(nullptr), kInvalidArgument);
    EXPECT_EQ(stream.read(buffer, 0, nullptr), kResultOk);
}

// Seeking past the end is allowed; writing at 3 into a 1-byte stream fills bytes 1 and 2 with
// zeros.
TEST(Vst3MemoryStream, WritingPastTheEndZeroFillsTheGap) {
    MemoryStream stream(std::vector<unsigned char>{9});
    ASSERT_EQ(stream.seek(3, IBStream::kIBSeekSet, nullptr), kResultOk);
    unsigned char byte = 7;
    stream.write(&byte, 1, nullptr);
    EXPECT_EQ(stream.bytes(), (std::vector<unsigned char>{9, 0, 0, 7}));
}

// With failures from byte 6, the first read gets bytes 0–3. The second read crosses byte 6, so it
// delivers bytes 4–5 and answers kResultFalse, and any later read delivers nothing.
TEST(Vst3MemoryStream, ASimulatedFailureDeliversTheBytesBeforeIt) {
    MemoryStream stream(std::vector<unsigned char>(10, 5));
    stream.failReadsFrom(6);
    unsigned char buffer[8];
    int32 count = 0;
    EXPECT_EQ(stream.read(buffer, 4, &count), kResultOk);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(stream.read(buffer, 4, &count), kResultFalse);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(stream.read(buffer, 4, &count), kResultFalse);
    EXPECT_EQ(count, 0);
}

TEST(Vst3HostParameterChanges, QueuesKeepPointsOrderedAndReplaceSameOffset) {
    // The arguments are capacities: the number of queues, then the number of points per queue, as
    // the (1, 2) test below shows.
    HostParameterChanges changes(4, 8);
    int32 index = -1;
    IParamValueQueue* queue = changes.addParameterData(7, index);
    ASSERT_NE(queue, nullptr);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(queue->getParameterId(), 7u);
    int32 pointIndex = -1;
    // Points stay sorted by offset, so offset 10 goes in at index 0 ahead of 100. A second point
    // at offset 100 then replaces that point's value at index 1 instead of adding one, which
    // leaves the count at 2.
    queue->addPoint(100, 0.5, pointIndex);
    queue->addPoint(10, 0.1, pointIndex);
    EXPECT_EQ(pointIndex, 0);
    queue->addPoint(100, 0.7, pointIndex);
    EXPECT_EQ(pointIndex, 1);
    ASSERT_EQ(queue->getPointCount(), 2);
    int32 offset = -1;
    ParamValue value = -1.;
    ASSERT_EQ(queue->getPoint(1, offset, value), kResultOk);
    EXPECT_EQ(offset, 100);
    EXPECT_EQ(value, 0.7);
    EXPECT_EQ(queue->getPoint(2, offset, value), kResultFalse);
    EXPECT_EQ(queue->getPoint(-1, offset, value), kResultFalse);
    // Negative sample offsets are refused.
    EXPECT_EQ(queue->addPoint(-3, 0.2, pointIndex), kInvalidArgument);

    // Asking again for id 7 returns the existing queue instead of a second one.
    EXPECT_EQ(changes.addParameterData(7, index), queue) << "one queue per id";
    EXPECT_EQ(changes.getParameterCount(), 1);
    EXPECT_EQ(changes.getParameterData(0), queue);
    EXPECT_EQ(changes.getParameterData(1), nullptr);
}

TEST(Vst3HostParameterChanges, CapacityLimitsAnswerFailureAndClearStartsOver) {
    HostParameterChanges changes(1, 2);
    int32 index = 0;
    IParamValueQueue* queue = changes.addParameterData(1, index);
    // Beyond capacity, a new queue answers null and a third point answers kResultFalse.
    EXPECT_EQ(changes.addParameterData(2, index), nullptr);
    int32 pointIndex = 0;
    EXPECT_EQ(queue->addPoint(0, 0., pointIndex), kResultOk);
    EXPECT_EQ(queue->addPoint(1, 0., pointIndex), kResultOk);
    EXPECT_EQ(queue->addPoint(2, 0., pointIndex), kResultFalse);
    // clear empties the list; the queue slot is then reused with the new id and no points.
    changes.clear();
    EXPECT_EQ(changes.getParameterCount(), 0);
    IParamValueQueue* reused = changes.addParameterData(2, index);
    ASSERT_NE(reused, nullptr);
    EXPECT_EQ(reused->getParameterId(), 2u);
    EXPECT_EQ(reused->getPointCount(), 0);
}

// Three blocks, each filling all 8 queues with 16 points in descending offset order, so every
// addPoint inserts at the front. probe.Count() must stay 0 throughout.
TEST(Vst3HostParameterChanges, FillingABlockAllocatesNothing) {
    HostParameterChanges changes(8, 16);
    testsupport::AllocationProbe probe;
    for (int block = 0; block < 3; ++block) {
        changes.clear();
        for (ParamID id = 0; id < 8; ++id) {
            int32 index = 0;
            IParamValueQueue* queue = changes.addParameterData(id, index);
            for (int32 offset = 15; offset >= 0; --offset) queue->addPoint(offset, 0.5, index);
        }
    }
    EXPECT_EQ(probe.Count(), 0u);
}

TEST(Vst3HostApplication, AnswersItsNameAndCreatesNothing) {
    HostApplication host("Render Host");
    String128 name;
    ASSERT_EQ(host.getName(name), kResultOk);
    EXPECT_EQ(toUtf8(name), "Render Host");
    // obj starts non-null so the test shows that createInstance writes nullptr when it refuses.
    void* obj = reinterpret_cast<void*>(1);
    TUID cid{};
    TUID iid{};
    EXPECT_EQ(host.createInstance(cid, iid, &obj), kResultFalse);
    EXPECT_EQ(obj, nullptr);
    auto asHost = queryInterfaceOf<IHostApplication>(&host);
    EXPECT_EQ(asHost.get(), &host);
    // The query added one reference; outstandingReferences tracks it until reset drops it.
    EXPECT_EQ(host.outstandingReferences(), 1);
    asHost.reset();
    EXPECT_EQ(host.outstandingReferences(), 0);
}

TEST(Vst3RecordingComponentHandler, OffersContextMenusOnlyWhenAsked) {
    RecordingComponentHandler handler;
    // IComponentHandler3 is answered only after offerContextMenus(true); IComponentHandler2 is
    // always answered.
    EXPECT_FALSE(queryInterfaceOf<IComponentHandler3>(static_cast<IComponentHandler*>(&handler)));
    EXPECT_TRUE(queryInterfaceOf<IComponentHandler2>(static_cast<IComponentHandler*>(&handler)));
    handler.offerContextMenus(true);
    auto third = queryInterfaceOf<IComponentHandler3>(static_cast<IComponentHandler*>(&handler));
    ASSERT_TRUE(third);
    const ParamID id = 4;
    auto menu = InterfacePtr<IContextMenu>::adopt(third->createContextMenu(nullptr, &id));
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->popup(10, 20), kResultOk);
    menu.reset();
    third.reset();
    using Call = RecordingComponentHandler::Call;
    const auto entries = handler.entries();
    // Calls are recorded in order: the menu's creation with its parameter id, then the popup with
    // its coordinates. Afterwards every reference taken through the handler, menu and queries has
    // been returned.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].call, Call::CreateContextMenu);
    EXPECT_EQ(entries[0].id, 4u);
    EXPECT_EQ(entries[1].call, Call::ContextMenuPopup);
    EXPECT_EQ(entries[1].x, 10);
    EXPECT_EQ(entries[1].y, 20);
    EXPECT_EQ(handler.outstandingReferences(), 0);
}

} // namespace
