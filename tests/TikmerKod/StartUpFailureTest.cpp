#include "Dane/AssetContainer.h"
#include "Dane/Dane.h"
#include "TikmerKod/TikmerKod.h"
#include "TikmerKod/description/GrafikaDescription.h"
#include "platform/ui/Application.h"
#include "tests/support/CaseName.h"
#include "tests/support/ExceptionMessage.h"
#include "tests/support/ExpectedErrorBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

// The window built from a damaged item list, as a test may build it and the program never does.
class DamagedStoreWindow : public TTikmerOkno {
public:
    explicit DamagedStoreWindow(TComponent* owner) : TTikmerOkno(owner, AsBytes(description)) {}

    static inline std::string description;

private:
    static std::span<const std::byte> AsBytes(const std::string& bytes) {
        return {reinterpret_cast<const std::byte*>(bytes.data()), bytes.size()};
    }
};

std::string BuiltInDescription() {
    const std::span<const std::byte> bytes = GrafikaDescription();
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Two items named min1: the name of the item min0, its length before it, made that of the next.
std::string WithDuplicateName() {
    std::string bytes = BuiltInDescription();
    const std::string name("\x04\x00\x00\x00min0", 8);
    const auto at = bytes.find(name);
    if (at == std::string::npos)
        throw std::runtime_error("no item min0 in the built-in store");
    bytes[at + 7] = '1';
    return bytes;
}

std::string CutShort() {
    const std::string bytes = BuiltInDescription();
    return bytes.substr(0, bytes.size() / 2);
}

struct DamageCase {
    const char* what;
    std::string (*damaged)();
    // What the store's reader says of the damage, where the test knows it.
    const char* storeSays;
};

void PrintTo(const DamageCase& damage, std::ostream* out) {
    *out << damage.what;
}

// In the child: answers the message box that start-up shows, telling on stderr whether it carried
// the expected message.
void AnswerTheMessageBox(const std::string& expected) {
    static const TExpectedErrorBox expectedBox;
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [expected] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            const std::string text = box->text().toStdString();
            std::fprintf(stderr, "message box: %s\n",
                         text == expected ? "the store's message" : ("other text: " + text).c_str());
            box->accept();
        }
    });
    timer->start(20);
}

class StartUpWithDamagedStoreDeathTest : public testing::TestWithParam<DamageCase> {};

// Before the change the exception left the constructor through main and the program aborted.
TEST_P(StartUpWithDamagedStoreDeathTest, ShowsTheStoresMessageAndExitsWithOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    DamagedStoreWindow::description = GetParam().damaged();
    TDane reference(nullptr);
    const std::string expected = MessageOf([&] {
        ReadAssetContainer(DamagedStoreWindow::description.data(), DamagedStoreWindow::description.size(),
                           reference);
    });
    ASSERT_NE(expected, "(nothing raised)");
    if (GetParam().storeSays != nullptr) {
        ASSERT_EQ(expected, GetParam().storeSays);
    }

    EXPECT_EXIT(
        {
            AnswerTheMessageBox(expected);
            DamagedStoreWindow* window = nullptr;
            std::_Exit(Application->StartAndRun([&] { Application->CreateForm(window); }));
        },
        testing::ExitedWithCode(1), "message box: the store's message");
}

INSTANTIATE_TEST_SUITE_P(Cases, StartUpWithDamagedStoreDeathTest,
                         testing::Values(DamageCase{"duplicate names", WithDuplicateName,
                                                    "Taka nazwa danych już istnieje"},
                                         DamageCase{"a block cut short", CutShort, nullptr}),
                         NamedByWhat());

} // namespace
