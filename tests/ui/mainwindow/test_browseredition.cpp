// SPDX-License-Identifier: GPL-3.0-or-later
// Help > Flitta in the Browser: the page is found where the install rules and the build put
// it, the installed one first, and the text names it or says where the package puts it.
#include "ui/browseredition.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <vector>

namespace {

struct Layout
{
    const char *name;
    bool installed; // a page where the install rules put it
    bool built; // a page where the build makes it
    int found; // the place found: 0 installed, 1 built, -1 none
};

class BrowserEdition : public ::testing::TestWithParam<Layout>
{};

void makeFile(const QString &path)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

TEST_P(BrowserEdition, ThePageIsFoundWhereItWasPutTheInstalledOneFirst)
{
    const Layout &layout = GetParam();
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString game = root.filePath(QStringLiteral("prefix/lib/flitta"));
    ASSERT_TRUE(QDir().mkpath(game));
    const QStringList places = BrowserEditionPlaces(game);
    ASSERT_EQ(places.size(), 2);
    if (layout.installed)
        makeFile(places[0]);
    if (layout.built)
        makeFile(places[1]);

    const QString page = BrowserEditionPage(game);
    EXPECT_EQ(page, layout.found < 0 ? QString() : QFileInfo(places[layout.found]).absoluteFilePath());
    if (page.isEmpty())
        EXPECT_TRUE(BrowserEditionText(page).contains(QStringLiteral("/usr/share/flitta/flitta.html")));
    else
        EXPECT_TRUE(BrowserEditionText(page).contains(QDir::toNativeSeparators(page)));
}

INSTANTIATE_TEST_SUITE_P(Layouts, BrowserEdition,
                         ::testing::Values(Layout{"Installed", true, false, 0}, Layout{"Built", false, true, 1},
                                           Layout{"Both", true, true, 0}, Layout{"None", false, false, -1}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(BrowserEditionPlaces, TheInstalledPlaceIsWhereThePackagePutsIt)
{
    // The package's game folder is /usr/lib/flitta and its page /usr/share/flitta/flitta.html.
    EXPECT_EQ(BrowserEditionPlaces(QStringLiteral("/usr/lib/flitta")).front(),
              QStringLiteral("/usr/share/flitta/flitta.html"));
    EXPECT_EQ(BrowserEditionPlaces(QStringLiteral("/work/build/game")).back(),
              QStringLiteral("/work/build/web/flitta.html"));
}

} // namespace
