// The settings dictionary's file: what is written reads back the same, and a damaged file is refused whole.
#include <gtest/gtest.h>

#include <regex>

#include "package/services/settings_dict.h"
#include "support/places.h"

namespace {

// Has an item of each kind, a nested folder and an empty one. The tab, the line break and the
// backslash in the texts would be taken for the file's own separators if they were not escaped.
TWDict Sample() {
    TWDict dict(L"系统参数配置", L"1");
    auto walls = std::make_unique<TWDict>(L"墙体", L"墙的画法");
    walls->AppendItem(MakeDictItem(kDictLong, L"墙基线颜色号", L"颜色", L"3"));
    walls->AppendItem(MakeDictItem(kDictDouble, L"步长", L"有\t制表符", L"2.75"));
    auto empty = std::make_unique<TWDict>(L"空目录", L"");
    walls->AppendItem(std::move(empty));
    dict.AppendItem(std::move(walls));
    dict.AppendItem(MakeDictItem(kDictBool, L"开关", L"", L"是"));
    // A character item keeps just the first character, so "ab" is read back as "a".
    dict.AppendItem(MakeDictItem(kDictChar, L"字符", L"", L"ab"));
    dict.AppendItem(MakeDictItem(kDictString, L"文字", L"", L"两行\n文字\\"));
    dict.AppendItem(MakeDictItem(kDictSelect, L"剖断样式", L"", L"双折线", {L"单折线", L"双折线", L"直线"}));
    // Seventeen significant digits are enough to restore any double exactly, which the comparison
    // with 1.0 / 3 relies on.
    dict.AppendItem(MakeDictItem(kDictDouble, L"三分之一", L"", Format(L"%.17lg", 1.0 / 3)));
    return dict;
}

}  // namespace

TEST(SettingsDict, WhatIsWrittenReadsBackTheSameTreeAndExactValues) {
    const TWDict dict = Sample();
    TWDict read;
    // An empty string means success; otherwise the text is the reason for the refusal.
    ASSERT_EQ(read.FromLines(dict.ToLines()), L"");
    EXPECT_EQ(read.ToLines(), dict.ToLines());
    EXPECT_EQ(read.name, L"系统参数配置");
    EXPECT_EQ(read.description, L"1");
    EXPECT_EQ(dynamic_cast<const TWDoubleItem*>(read.Find(L"三分之一"))->value, 1.0 / 3);
    // Find also reaches into folders: this item lies inside 墙体, not at the top level.
    EXPECT_EQ(read.Find(L"步长")->ValueText(), L"2.75");
    EXPECT_EQ(read.Find(L"步长")->description, L"有\t制表符");
    EXPECT_EQ(read.Find(L"文字")->ValueText(), L"两行\n文字\\");
    EXPECT_EQ(read.Find(L"字符")->ValueText(), L"a");
    EXPECT_EQ(read.Find(L"剖断样式")->ValueText(), L"双折线");
    // The empty folder stays a folder.
    const auto& walls = dynamic_cast<const TWDict&>(*read.Items()[0]);
    ASSERT_EQ(walls.Items().size(), 3u);
    EXPECT_EQ(walls.Items()[2]->GetType(), kDictFolder);
}

// A file edited by hand may end its lines with CR alone or LF alone, and its last line without an end.
TEST(SettingsDict, AFileReadsWhateverItsLinesEndWith) {
    const TempDir dir;
    const CString path = CString::FromUtf8(dir / "config.def");
    ASSERT_TRUE(Sample().WriteFile(path));
    const std::string written = ReadFile(dir / "config.def");
    for (const char* end : {"\r", "\n"}) {
        // The file is written with CR LF, and the pair is replaced throughout by a single
        // character.
        WriteFile(dir / "config.def", std::regex_replace(written, std::regex("\r\n"), end));
        TWDict read;
        // PrintToString shows the line end as an escape, since a bare CR or LF would be invisible
        // in the message.
        EXPECT_EQ(read.ReadFile(path).error, L"") << testing::PrintToString(end);
        EXPECT_EQ(read.ToLines(), Sample().ToLines()) << testing::PrintToString(end);
    }
}

TEST(SettingsDict, ADamagedFileNamesItsLineAndLeavesTheDictionaryAsItWas) {
    const struct {
        std::vector<CString> lines;
        const wchar_t* reason;
    } cases[] = {
        {{}, L"是空的"},
        {{L"folder\t墙体\t"}, L"第 1 行不是设置字典的开头"},
        {{L"dictionary\tx\t1", L"\t\tlong\ta\t1\t"}, L"第 2 行缩进比上一层目录深"},
        {{L"dictionary\tx\t1", L"long\ta\t1\t", L"\tlong\tb\t1\t"}, L"第 3 行缩进比上一层目录深"},
        {{L"dictionary\tx\t1", L"integer\ta\t1\t"}, L"第 2 行的类型“integer”不认识"},
        {{L"dictionary\tx\t1", L"long\ta\t1.5\t"}, L"第 2 行：“1.5”不是整数"},
        {{L"dictionary\tx\t1", L"double\ta\t\t"}, L"第 2 行：“”不是数"},
        {{L"dictionary\tx\t1", L"bool\ta\tyes\t"}, L"第 2 行：“yes”不是“是”或“否”"},
        {{L"dictionary\tx\t1", L"select\ta\tC\t\tA\tB"}, L"第 2 行：“C”不是可选项之一"},
        {{L"dictionary\tx\t1", L"long\ta\t1"}, L"第 2 行的项数不对"},
        {{L"dictionary\tx\t1", L"string\ta\t\\q\t"}, L"第 2 行有不认识的转义符"},
        {{L"dictionary\tx\t1", L"long\t\t1\t"}, L"第 2 行没有名称"},
    };
    for (const auto& c : cases) {
        // Starts from a filled dictionary each time, so a reader that changed it before reaching
        // the bad line would be caught by the comparison below.
        TWDict dict = Sample();
        EXPECT_EQ(dict.FromLines(c.lines), c.reason);
        EXPECT_EQ(dict.ToLines(), Sample().ToLines()) << c.reason;
    }
}

TEST(SettingsDict, CopyDataTakesValuesOfTheSameNameAndTypeAndKeepsTheTree) {
    TWDict defaults = Sample();
    TWDict user;
    // Here 直线 is the first and sole option, while in the defaults it is the third. Copying the
    // position would select 单折线, so the value has to be matched by its text.
    ASSERT_EQ(user.FromLines({L"dictionary\t\t0", L"folder\t墙体\t", L"\tlong\t墙基线颜色号\t5\t",
                              L"\tstring\t步长\t9\t", L"select\t剖断样式\t直线\t\t直线", L"long\t多余\t1\t"}),
              L"");
    // The user's values go into the tree of the defaults: 3 becomes 5, but the string 步长 does not
    // replace a double, 多余 is not added, and the description stays "1" although the user's is "0".
    defaults.CopyData(user);
    EXPECT_EQ(defaults.Find(L"墙基线颜色号")->ValueText(), L"5");
    EXPECT_EQ(defaults.Find(L"步长")->ValueText(), L"2.75");      // another type
    EXPECT_EQ(defaults.Find(L"剖断样式")->ValueText(), L"直线");  // by the option's text
    EXPECT_EQ(defaults.Find(L"多余"), nullptr);
    EXPECT_EQ(defaults.description, L"1");
}
