// The Linux engine through its C interface, on a stand-in application library.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <vector>

#include "kestrova_engine.h"

namespace {

// Collects the name of each callback the engine ran, in the order they ran, so a test can check
// both how many ran and which one.
struct Frames {
    std::vector<const char*> calls;
};

// Matches the engine's callback signature of a single user-data pointer, which must point at a
// Frames that is still alive when the engine runs the callback.
void recordA(void* data) {
    static_cast<Frames*>(data)->calls.push_back("A");
}
void recordB(void* data) {
    static_cast<Frames*>(data)->calls.push_back("B");
}

// Creates an engine from the library that KESTROVA_TEST_APP names. The args vector is a by-value
// parameter, so its pointers stay valid until kestrova_engine_create returns. With an empty entry
// name the engine still finds an entry point, as the view test shows. It returns null when the
// library or the named entry point cannot be found.
kestrova_engine_engine* startEngine(const char* entry = "", std::vector<const char*> args = {}) {
    return kestrova_engine_create("assets", "icudtl.dat", KESTROVA_TEST_APP, entry,
                                  static_cast<int>(args.size()), args.data());
}

// The native window comes back untyped. The tests cast it to QQuickWindow, which is how they reach
// its size, its items and its frame signals.
QQuickWindow* windowOf(kestrova_engine_view_controller* controller) {
    return static_cast<QQuickWindow*>(kestrova_engine_view_get_native_window(
        kestrova_engine_view_controller_get_view(controller)));
}

// A missing library and an unknown entry symbol each give a null engine. A null engine gives a
// null controller, and destroying a null controller must return without crashing.
TEST(EngineTest, MissingApplicationCodeOrEntryPointGivesNoEngine) {
    EXPECT_EQ(kestrova_engine_create("assets", "icudtl.dat", "/nonexistent/app.so", "", 0, nullptr),
              nullptr);
    EXPECT_EQ(startEngine("no_such_entry"), nullptr);
    EXPECT_EQ(kestrova_engine_create_view_controller(100, 100, nullptr), nullptr);
    kestrova_engine_destroy_view_controller(nullptr);
}

// The library and its entry point load, so the engine exists. The entry returns no item when its
// first argument is "fail", and the controller is then refused.
TEST(EngineTest, FailedStartUpGivesNoController) {
    kestrova_engine_engine* engine = startEngine("", {"fail"});
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(kestrova_engine_create_view_controller(640, 480, engine), nullptr);
}

TEST(EngineTest, ViewHostsTheApplicationsItemAtTheAskedSize) {
    // Both entry names lead to the same rectangle, so each pass expects exactly one child of the
    // content item, named testRoot.
    for (const char* entry : {"", "other_entry"}) {
        kestrova_engine_view_controller* controller =
            kestrova_engine_create_view_controller(640, 480, startEngine(entry));
        ASSERT_NE(controller, nullptr);
        QQuickWindow* window = windowOf(controller);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->size(), QSize(640, 480));
        ASSERT_EQ(window->contentItem()->childItems().size(), 1);
        QQuickItem* root = window->contentItem()->childItems().front();
        EXPECT_EQ(root->objectName(), "testRoot");
        EXPECT_EQ(root->size(), QSizeF(640, 480));
        // The root follows later window resizes, not only the size it was created at.
        window->resize(800, 600);
        EXPECT_EQ(root->size(), QSizeF(800, 600));
        kestrova_engine_destroy_view_controller(controller);
    }
}

// Two callbacks are set before any frame. Only the latest one (B) runs, and it runs exactly once.
TEST(EngineTest, NextFrameCallbackRunsOnceAndTheLatestReplacesAnEarlierOne) {
    kestrova_engine_engine* engine = startEngine();
    kestrova_engine_view_controller* controller =
        kestrova_engine_create_view_controller(320, 240, engine);
    ASSERT_NE(controller, nullptr);
    Frames frames;
    kestrova_engine_set_next_frame_callback(engine, recordA, &frames);
    kestrova_engine_set_next_frame_callback(engine, recordB, &frames);
    windowOf(controller)->show();
    // qWaitFor keeps the event loop running for up to 5000 ms and returns false on timeout.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !frames.calls.empty(); }, 5000));
    EXPECT_EQ(frames.calls.size(), 1u);
    EXPECT_STREQ(frames.calls[0], "B");

    // Later frames do not run it again.
    QSignalSpy swapped(windowOf(controller), &QQuickWindow::frameSwapped);
    // The spy count is cumulative, so frame i waits until at least i swaps have happened. After
    // three more frames the call list still has one entry.
    for (int i = 1; i <= 3; ++i) {
        kestrova_engine_force_redraw(controller);
        ASSERT_TRUE(QTest::qWaitFor([&] { return swapped.count() >= i; }, 5000)) << "frame " << i;
    }
    EXPECT_EQ(frames.calls.size(), 1u);

    // A new callback runs after the frame that a forced redraw brings.
    kestrova_engine_set_next_frame_callback(engine, recordA, &frames);
    // The redraw brings a new frame, which runs A, so the list grows to two.
    kestrova_engine_force_redraw(controller);
    ASSERT_TRUE(QTest::qWaitFor([&] { return frames.calls.size() == 2; }, 5000));
    EXPECT_STREQ(frames.calls[1], "A");
    kestrova_engine_destroy_view_controller(controller);
}

// Each known plugin name gives a non-null registrar and the same pointer when asked again, while
// an unknown name gives null. Monitor DPI for a null monitor is 96. A message with a null window
// and zero fields is reported as not handled.
TEST(EngineTest, KnownPluginsHaveRegistrarsAndMonitorsA96DpiDefault) {
    kestrova_engine_engine* engine = startEngine();
    for (const char* plugin : {"file_dialogs", "printing", "sharing", "url_launcher"}) {
        kestrova_engine_registrar* registrar = kestrova_engine_get_plugin_registrar(engine, plugin);
        EXPECT_NE(registrar, nullptr) << plugin;
        EXPECT_EQ(kestrova_engine_get_plugin_registrar(engine, plugin), registrar);
    }
    EXPECT_EQ(kestrova_engine_get_plugin_registrar(engine, "camera"), nullptr);
    EXPECT_EQ(kestrova_engine_monitor_dpi(nullptr), 96u);
    intptr_t result = 0;
    kestrova_engine_view_controller* controller =
        kestrova_engine_create_view_controller(100, 100, engine);
    EXPECT_FALSE(
        kestrova_engine_handle_top_level_window_message(controller, nullptr, 0, 0, 0, &result));
    kestrova_engine_destroy_view_controller(controller);
}

}  // namespace
