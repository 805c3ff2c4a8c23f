#pragma once
// While alive, fontconfig has the configuration given (by default the
// system's), with one rule laid over every pattern, as a user's fonts.conf
// may: <edit name="NAME" mode="assign"><TYPE>VALUE</TYPE></edit>. The
// system's configuration is loaded again by the next use after it.

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <string>

class FontRule {
public:
    FontRule(std::string const& name, std::string const& type, std::string const& value,
        std::string const& configuration = "<include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>")
    {
        auto const text = "<?xml version=\"1.0\"?><fontconfig>" + configuration
            + "<match target=\"pattern\"><edit name=\""
            + name + "\" mode=\"assign\"><" + type + ">" + value + "</" + type + "></edit></match></fontconfig>";
        auto* config = FcConfigCreate();
        EXPECT_TRUE(FcConfigParseAndLoadFromMemory(config, reinterpret_cast<FcChar8 const*>(text.c_str()), FcTrue));
        EXPECT_TRUE(FcConfigBuildFonts(config));
        FcConfigSetCurrent(config);
        FcConfigDestroy(config);
    }
    ~FontRule() { FcFini(); }
    FontRule(FontRule const&) = delete;
    FontRule& operator=(FontRule const&) = delete;
};
