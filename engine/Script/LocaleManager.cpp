/*
 * Reads XML text tables into a map from name to UTF-16 text, converting each entry once when its
 * table loads and recording which file it came from. Load finds the file through the file system
 * and passes its bytes to AddEntries, which parses them with pugixml. A table that is missing or
 * fails to parse adds nothing and is recorded in mDamagedFiles, while a parsed table is added to
 * mFileNames and mLoadedFiles. getStringByNameAsUtf16 returns a view into the stored text. A
 * missing name, or an entry whose bytes are not valid UTF-8, returns empty and is reported once
 * per name through the mutable set kept by FirstFaultOf.
 */
#include "engine/Script/LocaleManager.h"

#include "engine/File/FileData.h"
#include "engine/File/FileSysManager.h"
#include "engine/Log/LogManager.h"
#include "engine/Log/ReportAssert.h"
#include "engine/Log/ReportFileScope.h"

#include <iterator>
#include <pugixml.hpp>
#include <type_traits>
#include <utf8cpp/utf8.h>
#include <utility>

namespace Korrin
{

namespace
{

constexpr const char* kLocaleManagerSource = "Source\\Script\\locale_manager";

// The value of the element's first child that is character data (text or CDATA); empty without one.
std::string Content(const pugi::xml_node& element)
{
    // Only the first piece counts: for <translate>Hi<b/>there</translate> the result is "Hi". A
    // missing element is a null node with no children, so it yields an empty string.
    for (const pugi::xml_node child : element.children())
    {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
        {
            return child.value();
        }
    }
    return {};
}

} // namespace

LocaleManager::LocaleManager() = default;

LocaleManager::~LocaleManager() = default;

LocaleManager* LocaleManager::GetInstance()
{
    // The text names the sound manager, as this getter's report always has; it is told apart by its source.
    return CheckedInstance("SoundManager::mSingleton==NULL", kEngineModule, kLocaleManagerSource, 20);
}

void LocaleManager::Load(const std::string& fileName)
{
    FileData data;
    FileSysManager* files = FileSysManager::GetInstance();
    if (files == nullptr || !files->FindFileData(fileName, data, "rb"))
    {
        // The names build up as a comma-separated list, for example "a.xml, b.xml".
        mDamagedFiles += (mDamagedFiles.empty() ? "" : ", ") + fileName;
        const ReportFileScope scope(fileName); // its missing texts then go to the log only
        ReportAndBreak("File not load: " + fileName, kEngineModule, kLocaleManagerSource, 32);
        return;
    }
    AddEntries(fileName, data.GetText(), data.GetSize());
}

void LocaleManager::AddEntries(const std::string& fileName, const char* bytes, std::size_t size)
{
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(bytes, size);
    if (!parsed)
    {
        // A damaged table adds nothing rather than whatever came before the damage.
        mDamagedFiles += (mDamagedFiles.empty() ? "" : ", ") + fileName;
        if (LogManager* log = LogManager::Peek())
        {
            log->Write("LocaleManager::Load %s: damaged, %s at byte %lld", fileName.c_str(),
                       parsed.description(), static_cast<long long>(parsed.offset));
        }
        // Asked now, as a missing table is, and not only when a text is first looked for.
        const ReportFileScope scope(fileName);
        ReportAndBreak("Damaged text table: " + fileName + ": " + parsed.description(), kEngineModule,
                       kLocaleManagerSource, 40);
        return;
    }
    // The index is taken before push_back, so it names the file about to be added; with two tables
    // already loaded, the third gets 2. Each entry stores it so that a report can name the file.
    const auto file = static_cast<std::uint32_t>(mFileNames.size());
    mFileNames.push_back(fileName);
    mLoadedFiles += (mLoadedFiles.empty() ? "" : ", ") + fileName;
    const std::size_t before = mTexts.size();
    std::size_t unnamed = 0;
    // Only children of <root> are read. A document without <root> adds no entries but still counts
    // as loaded.
    for (const pugi::xml_node entry : document.child("root").children())
    {
        if (entry.type() != pugi::node_element)
        {
            continue;
        }
        // An entry whose <text> element is present but empty gets the name "", which no look-up
        // reaches because empty names return early.
        if (!entry.child("text"))
        {
            // No text can be looked up by an entry without a name.
            ++unnamed;
            continue;
        }
        // A missing <translate> gives an empty text that is stored as valid.
        const std::string text = Content(entry.child("translate"));
        Entry converted;
        converted.file = file;
        // Invalid bytes leave the text empty and clear the flag, so the look-up reports the entry
        // instead of returning it.
        converted.validUtf8 = utf8::is_valid(text.begin(), text.end());
        if (converted.validUtf8)
        {
            converted.text.reserve(text.size());
            utf8::utf8to16(text.begin(), text.end(), std::back_inserter(converted.text));
        }
        // A later entry of the same name replaces the earlier one, even one from another file, and
        // takes over this file's index.
        mTexts.insert_or_assign(Content(entry.child("text")), std::move(converted));
    }
    if (LogManager* log = LogManager::Peek())
    {
        // Replaced names do not add to "new": a table of 10 distinct names, 3 of them already
        // present, logs 7 new.
        log->Write("LocaleManager::Load %s: %u texts, %u new", fileName.c_str(),
                   static_cast<unsigned>(mTexts.size()), static_cast<unsigned>(mTexts.size() - before));
    }
    // Unnamed entries are reported only after the named ones have been added, and the table still
    // counts as loaded rather than damaged.
    if (unnamed != 0)
    {
        const std::string fault = fileName + ": " + std::to_string(unnamed) + " entries have no name <text>";
        if (LogManager* log = LogManager::Peek())
        {
            log->Write("LocaleManager::Load %s: damaged, %s", fileName.c_str(), fault.c_str());
        }
        const ReportFileScope scope(fileName);
        ReportAndBreak("Damaged text table: " + fault, kEngineModule, kLocaleManagerSource, 40);
    }
}

void LocaleManager::LogMissingName(std::string_view name) const
{
    LogManager* log = LogManager::Peek();
    if (log == nullptr)
    {
        return;
    }
    std::string files;
    // Only tables that parsed are in mFileNames, so this lists the tables that were searched.
    for (const std::string& file : mFileNames)
    {
        files += (files.empty() ? "" : ", ") + file;
    }
    const std::string nameText(name);
    if (files.empty())
    {
        log->Write("LocaleManager: no text table is loaded, so there is no text named \"%s\"",
                   nameText.c_str());
        return;
    }
    log->Write("LocaleManager: %s: no text named \"%s\"", files.c_str(), nameText.c_str());
}

bool LocaleManager::FirstFaultOf(std::string_view name) const
{
    // The set is shared by both kinds of report, so a name reported as missing is not reported
    // again for another fault.
    if (mFaultyNames.find(name) != mFaultyNames.end())
    {
        return false;
    }
    mFaultyNames.emplace(name);
    return true;
}

void LocaleManager::ReportMissingName(std::string_view name) const
{
    if (!FirstFaultOf(name))
    {
        return;
    }
    LogMissingName(name);
    // A missing text is the fault of the tables that lack it, a damaged one most likely (it holds less
    // than it should).
    const ReportFileScope reportsOfTheTables(mDamagedFiles.empty() ? mLoadedFiles : mDamagedFiles);
    const std::string message = "Don't find getStringByNameAsUtf16: " + std::string(name);
    if (LogManager* log = LogManager::Peek())
    {
        log->Write("%s", message.c_str());
    }
    ReportAndBreak(message, kEngineModule, kLocaleManagerSource, 73);
}

void LocaleManager::ReportInvalidText(const std::string& name, const Entry& entry) const
{
    if (!FirstFaultOf(name))
    {
        return;
    }
    // entry.file was taken from mFileNames.size() just before that file's name was pushed, so it
    // always indexes a stored name.
    const std::string& file = mFileNames[entry.file];
    if (LogManager* log = LogManager::Peek())
    {
        log->Write("LocaleManager: %s: the text named \"%s\" is not valid UTF-8", file.c_str(), name.c_str());
    }
    const ReportFileScope reportsOfTheTable(file);
    ReportAndBreak("No utf8", kEngineModule, kLocaleManagerSource, 76);
}

std::u16string_view LocaleManager::getStringByNameAsUtf16(std::string_view name) const
{
    // An empty name returns at once, without a look-up or a report.
    if (name.empty())
    {
        return {};
    }
    const auto found = mTexts.find(name);
    if (found == mTexts.end())
    {
        ReportMissingName(name);
        return {};
    }
    const Entry& entry = found->second;
    if (!entry.validUtf8)
    {
        ReportInvalidText(found->first, entry);
        return {};
    }
    // The view points into the entry's own string. A later load that assigns the same name
    // replaces that string, which is why the view lasts only until the next load.
    return entry.text;
}

} // namespace Korrin
