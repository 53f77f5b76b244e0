/*
 * Turns a place's command line into a CommandLine, and a .desktop file into a DesktopEntry. parse
 * first tries the whole line as one existing absolute path. Otherwise it splits the line with
 * splitShellWords, resolves the first word on PATH or as an absolute path, and lets classify sort
 * the result by kindOf. DesktopEntry::read feeds each line to LauncherGroups, which keeps the
 * entry group, the action groups and only the localised keys that localeKeys wants. entryOf then
 * undoes the value escapes. execWords splits Exec with the same quoting and expands its field
 * codes.
 */
#include "platform/command_line.h"

#include "platform/regular_file.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <QUrl>

namespace platform {

namespace {

// Launchers with every translation stay far below this; a larger file is no launcher we read.
constexpr qint64 kLauncherCap = 1024 * 1024;

// The blanks that separate shell words; a newline counts, so a value spread over lines splits as
// spaces do.
bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n')
           || c == QLatin1Char('\r');
}

// Reads a '...' word part starting at the opening quote; `at` ends on the closing quote.
bool readSingleQuoted(const QString& line, qsizetype& at, QString& word)
{
    // The next quote ends the part and nothing inside escapes, so 'a\b' gives a\b; without a
    // closing quote the line is unbalanced.
    const qsizetype end = line.indexOf(QLatin1Char('\''), at + 1);
    if (end < 0) return false;
    word += line.mid(at + 1, end - at - 1);
    at = end;
    return true;
}

// Reads a "..." word part starting at the opening quote; `at` ends on the closing quote.
bool readDoubleQuoted(const QString& line, qsizetype& at, QString& word)
{
    // Inside double quotes only these five characters can be escaped; before any other the
    // backslash stays. So "a\x" gives a\x, "a\"b" gives a"b, and a backslash-newline adds nothing.
    static const QString escapable = QStringLiteral("\"\\$`\n");
    for (++at; at < line.size(); ++at) {
        const QChar c = line[at];
        if (c == QLatin1Char('"')) return true;
        if (c == QLatin1Char('\\') && at + 1 < line.size() && escapable.contains(line[at + 1])) {
            if (line[++at] != QLatin1Char('\n')) word += line[at];
        } else {
            word += c;
        }
    }
    // The line ended before a closing quote.
    return false;
}

// Reads a backslash outside quotes: the next character is literal, a backslash-newline vanishes.
bool readEscaped(const QString& line, qsizetype& at, QString& word)
{
    // A backslash as the last character has nothing to escape, so the line is refused.
    if (at + 1 >= line.size()) return false;
    if (line[++at] != QLatin1Char('\n')) word += line[at];
    return true;
}

// "~/x" and file:// URLs as local paths; anything else as it is.
QString localPath(const QString& text)
{
    // mid(1) keeps the slash: "~/bin/x" becomes the home path + "/bin/x".
    if (text.startsWith(QLatin1String("~/"))) return QDir::homePath() + text.mid(1);
    if (text.startsWith(QLatin1String("file://"), Qt::CaseInsensitive)) {
        const QUrl url(text);
        return url.isValid() && url.isLocalFile() ? url.toLocalFile() : QString();
    }
    return text;
}

bool isExistingAbsolute(const QString& path)
{
    return QDir::isAbsolutePath(path) && QFileInfo::exists(path);
}

CommandKind kindOf(const QFileInfo& info)
{
    // A folder counts as a document, so it is opened by its default application.
    if (info.isDir()) return CommandKind::Document;
    if (!info.isFile()) return CommandKind::Nothing;  // devices, pipes, sockets
    // The suffix is checked before the executable bit, so an executable launcher is still read as
    // a launcher.
    if (info.fileName().endsWith(QLatin1String(".desktop"), Qt::CaseInsensitive)) {
        return CommandKind::DesktopLauncher;
    }
    return info.isExecutable() ? CommandKind::Program : CommandKind::Document;
}

CommandLine nothing(const QString& missing, const QString& why)
{
    CommandLine command;
    command.missing = missing;
    command.why = why;
    return command;
}

// Only a program takes arguments; a document or launcher with them names nothing we can start.
// The line read whole is then the likelier meaning: a path with a space whose file is gone.
CommandLine classify(const QString& path, const QStringList& arguments, const QString& whole)
{
    const QFileInfo info(QDir::cleanPath(path));
    const CommandKind kind = kindOf(info);
    // missing stays empty: the path exists but cannot be started.
    if (kind == CommandKind::Nothing) return nothing({}, QStringLiteral("not a file: ") + path);
    if (kind != CommandKind::Program && !arguments.isEmpty()) {
        // Example: for "/srv/tool data" where the folder /srv/tool exists and "/srv/tool data"
        // does not, "data" is an argument to a folder, so "/srv/tool data" is reported missing.
        const QString missing = QDir::isAbsolutePath(whole) ? whole : QString();
        return nothing(missing,
                       QStringLiteral("only a program takes arguments, and this is none: ") + path);
    }
    // Fields in order: kind, file, arguments, foundOnPath, missing, why.
    return {kind, info.absoluteFilePath(), arguments, false, {}, {}};
}

bool isLoneFieldCode(const QString& word)
{
    // True for a word that is only a field code such as "%f", but not for "%%". This lets a
    // dropped code leave no empty argument while "%%" still becomes "%".
    return word.size() == 2 && word[0] == QLatin1Char('%') && word[1] != QLatin1Char('%');
}

QString expandFieldCodes(const QString& word, const QString& name, const QString& launcherPath)
{
    QString expanded;
    for (qsizetype at = 0; at < word.size(); ++at) {
        // A '%' that ends the word is kept as it is.
        if (word[at] != QLatin1Char('%') || at + 1 == word.size()) {
            expanded += word[at];
            continue;
        }
        switch (word[++at].unicode()) {
            case '%': expanded += QLatin1Char('%'); break;
            case 'c': expanded += name; break;
            case 'k': expanded += launcherPath; break;
            default: break;  // files, URLs and the deprecated codes: a place passes none
        }
    }
    return expanded;
}

QString unescapeValue(const QString& value)
{
    QString plain;
    for (qsizetype at = 0; at < value.size(); ++at) {
        if (value[at] != QLatin1Char('\\') || at + 1 == value.size()) {
            plain += value[at];
            continue;
        }
        switch (value[at + 1].unicode()) {
            case 's': plain += QLatin1Char(' '); break;
            case 'n': plain += QLatin1Char('\n'); break;
            case 't': plain += QLatin1Char('\t'); break;
            case 'r': plain += QLatin1Char('\r'); break;
            case '\\': plain += QLatin1Char('\\'); break;
            default: plain += value.mid(at, 2); break;  // left for Exec's own quoting rules
        }
        // Steps past the escaped character, so a written "\\s" reads as one backslash followed by
        // "s", not as a space.
        ++at;
    }
    return plain;
}

// A list value split at each ';' that no backslash escapes ("\;" is a ';' of an item), each item's
// escapes undone; empty items are dropped.
QStringList listValue(const QString& value)
{
    QStringList items;
    QString item;
    for (qsizetype at = 0; at < value.size(); ++at) {
        // "x\;y;z" gives "x;y" and "z"; any other escaped pair is kept whole for unescapeValue, so
        // "\\" before ';' does not protect it.
        if (value[at] == QLatin1Char('\\') && at + 1 < value.size()) {
            if (value[at + 1] == QLatin1Char(';')) {
                item += QLatin1Char(';');
            } else {
                item += value.mid(at, 2);
            }
            ++at;
        } else if (value[at] == QLatin1Char(';')) {
            // Empty items are dropped before unescaping: ";;a;" gives only "a".
            if (!item.isEmpty()) items << unescapeValue(item);
            item.clear();
        } else {
            item += value[at];
        }
    }
    if (!item.isEmpty()) items << unescapeValue(item);
    return items;
}

// The locale names a launcher's Key[xx] values are looked up by, best first: for each of the
// user's languages (LANGUAGE, else the messages locale of LC_ALL, LC_MESSAGES or LANG)
// lang_COUNTRY@MODIFIER, lang_COUNTRY, lang@MODIFIER and lang. The C locale has none.
QStringList localeKeys()
{
    // The first non-empty of LC_ALL, LC_MESSAGES and LANG gives the messages locale.
    QString messages;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        messages = qEnvironmentVariable(variable);
        if (!messages.isEmpty()) break;
    }
    // A C or POSIX messages locale wins even over LANGUAGE, and then no localised key is ever
    // read.
    if (messages.isEmpty() || messages == QLatin1String("C") || messages.startsWith("C.")
        || messages == QLatin1String("POSIX")) {
        return {};
    }
    const QString languages = qEnvironmentVariable("LANGUAGE");
    QStringList keys;
    for (const QString& locale :
         languages.isEmpty() ? QStringList{messages} : languages.split(QLatin1Char(':'))) {
        const qsizetype at = locale.indexOf(QLatin1Char('@'));
        const QString modifier = at < 0 ? QString() : locale.mid(at);
        // The codeset after '.' is dropped and the modifier kept aside: "de_AT.UTF-8@euro" gives
        // keys de_AT@euro, de_AT, de@euro and de.
        const QString base =
            locale.left(at < 0 ? locale.size() : at).section(QLatin1Char('.'), 0, 0);
        const QString lang = base.section(QLatin1Char('_'), 0, 0);
        for (const QString& key : {base + modifier, base, lang + modifier, lang}) {
            // Each key is listed once, at its first language: "de_DE:de" yields "de" only after
            // "de_DE".
            if (!key.isEmpty() && !keys.contains(key)) keys << key;
        }
    }
    return keys;
}

// The keys of one group as written ("Name", "Name[de]"), values still escaped. Localised keys in
// a language the user does not read are left out: a launcher carries dozens of them.
using GroupKeys = QHash<QString, QString>;

// Collects a launcher's groups one line at a time. current_ points into entry_ or into actions_
// for the group being read, and is null inside any other group, whose keys are then skipped.
class LauncherGroups {
public:
    explicit LauncherGroups(QStringList locales) : locales_(std::move(locales)) {}

    // Takes one line of the file.
    void read(const QString& raw)
    {
        // Trimming also drops the '\r' of CRLF lines.
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            openGroup(line);
            return;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Lines before the first group, comment lines and lines without '=' are skipped.
        if (!current_ || line.startsWith(QLatin1Char('#')) || equals < 0) return;
        const QString key = line.left(equals).trimmed();
        // A key ending in ']' is localised and is kept only for one of the user's locales.
        if (key.endsWith(QLatin1Char(']')) && !wanted(key)) return;
        // A key given twice in a group keeps its last value.
        current_->insert(key, line.mid(equals + 1).trimmed());
    }

    bool hasEntry() const { return hasEntry_; }
    const GroupKeys& entry() const { return entry_; }
    const GroupKeys* action(const QString& id) const
    {
        const auto found = actions_.constFind(id);
        return found == actions_.cend() ? nullptr : &*found;
    }

    // A value in the user's language when the group has it in it, else the plain one; escaped.
    QString localised(const GroupKeys& group, const char* key) const
    {
        for (const QString& locale : locales_) {
            // Tries Name[de_AT], then Name[de], and so on; an empty localised value counts as
            // absent.
            const QString value = group.value(QStringLiteral("%1[%2]").arg(key, locale));
            if (!value.isEmpty()) return value;
        }
        return group.value(QLatin1String(key));
    }

private:
    void openGroup(const QString& line)
    {
        static const QString actionPrefix = QStringLiteral("[Desktop Action ");
        // Every group line resets current_, so the keys of an unknown group such as [X-Extra]
        // never land in the group before it.
        current_ = nullptr;
        if (line == QLatin1String("[Desktop Entry]")) {
            hasEntry_ = true;
            current_ = &entry_;
        } else if (line.startsWith(actionPrefix) && line.endsWith(QLatin1Char(']'))) {
            // "[Desktop Action new-window]" gives the id "new-window"; a repeated header reopens
            // the same group.
            current_ = &actions_[line.mid(actionPrefix.size()).chopped(1)];
        }
    }

    bool wanted(const QString& key) const
    {
        const qsizetype open = key.indexOf(QLatin1Char('['));
        // "Name[de]" gives "de"; a key that starts with '[' is never wanted.
        return open > 0 && locales_.contains(key.mid(open + 1).chopped(1));
    }

    QStringList locales_;
    GroupKeys entry_;
    QHash<QString, GroupKeys> actions_;
    GroupKeys* current_ = nullptr;
    bool hasEntry_ = false;
};

bool truth(const GroupKeys& group, const char* key)
{
    // Only the exact text "true" counts; "True" or "1" read as false.
    return group.value(QLatin1String(key)) == QLatin1String("true");
}

std::vector<DesktopAction> readActions(const LauncherGroups& groups)
{
    std::vector<DesktopAction> actions;
    // Keeps the order of Actions=, and skips ids that have no group.
    for (const QString& id : listValue(groups.entry().value(QStringLiteral("Actions")))) {
        const GroupKeys* group = groups.action(id);
        if (!group) continue;
        DesktopAction action{id, unescapeValue(groups.localised(*group, "Name")),
                             unescapeValue(group->value(QStringLiteral("Icon"))),
                             unescapeValue(group->value(QStringLiteral("Exec")))};
        if (!action.name.isEmpty()) actions.push_back(std::move(action));
    }
    return actions;
}

DesktopEntry entryOf(const LauncherGroups& groups)
{
    const GroupKeys& keys = groups.entry();
    const auto plain = [&](const char* key) {
        return unescapeValue(keys.value(QLatin1String(key)));
    };
    DesktopEntry entry;
    entry.type = plain("Type");
    entry.name = unescapeValue(groups.localised(keys, "Name"));
    entry.genericName = unescapeValue(groups.localised(keys, "GenericName"));
    entry.comment = unescapeValue(groups.localised(keys, "Comment"));
    entry.keywords = listValue(groups.localised(keys, "Keywords"));
    entry.categories = listValue(keys.value(QStringLiteral("Categories")));
    entry.icon = plain("Icon");
    entry.exec = plain("Exec");
    entry.tryExec = plain("TryExec");
    entry.path = plain("Path");
    entry.onlyShowIn = listValue(keys.value(QStringLiteral("OnlyShowIn")));
    entry.notShowIn = listValue(keys.value(QStringLiteral("NotShowIn")));
    entry.hidden = truth(keys, "Hidden");
    entry.noDisplay = truth(keys, "NoDisplay");
    entry.terminal = truth(keys, "Terminal");
    // Any value but "false", an absent key included, leaves startup notification on.
    entry.startupNotify = plain("StartupNotify") != QLatin1String("false");
    entry.actions = readActions(groups);
    return entry;
}

}  // namespace

// inWord tells an empty quoted word from no word: '' yields one empty word, while blanks alone
// yield none.
std::optional<QStringList> splitShellWords(const QString& line)
{
    QStringList words;
    QString word;
    bool inWord = false;
    for (qsizetype at = 0; at < line.size(); ++at) {
        const QChar c = line[at];
        if (isBlank(c)) {
            if (inWord) words << word;
            word.clear();
            inWord = false;
            continue;
        }
        bool read = true;
        if (c == QLatin1Char('\'')) {
            read = readSingleQuoted(line, at, word);
        } else if (c == QLatin1Char('"')) {
            read = readDoubleQuoted(line, at, word);
        } else if (c == QLatin1Char('\\')) {
            read = readEscaped(line, at, word);
        } else {
            word += c;
        }
        // One unbalanced part makes the whole line unreadable, not just that word.
        if (!read) return std::nullopt;
        inWord = true;
    }
    if (inWord) words << word;
    return words;
}

CommandLine CommandLine::parse(const QString& line)
{
    // The unsplit line is tried first, so an unquoted "/opt/My App/run" that exists is one path.
    const QString whole = localPath(line);
    if (isExistingAbsolute(whole)) return classify(whole, {}, whole);
    std::optional<QStringList> words = splitShellWords(line);
    if (!words) return nothing({}, QStringLiteral("unbalanced quotes or a trailing backslash"));
    // A blank line gives the default CommandLine: Nothing, with empty missing and why.
    if (words->isEmpty()) return {};
    const QString first = words->takeFirst();
    // Only a bare word is looked up on PATH; "bin/tool" takes the path route and is refused as
    // relative.
    if (!first.contains(QLatin1Char('/'))) {
        const QString found = QStandardPaths::findExecutable(first);
        if (found.isEmpty()) return nothing(first, QStringLiteral("no such program on PATH"));
        return {CommandKind::Program, found, *words, true, {}, {}};
    }
    const QString path = localPath(first);
    if (!QDir::isAbsolutePath(path))
        return nothing(first, QStringLiteral("a relative path names no file"));
    // Read whole, an unquoted absolute line names one path, spaces and all.
    if (!QFileInfo::exists(path)) {
        // For "/opt/My App/run" with both it and "/opt/My" gone, the whole line is reported
        // missing rather than "/opt/My".
        return nothing(QDir::isAbsolutePath(whole) ? whole : path, QStringLiteral("no such file"));
    }
    return classify(path, *words, whole);
}

std::optional<DesktopEntry> DesktopEntry::read(const QString& file)
{
    const std::optional<QByteArray> content = readRegularFile(file, kLauncherCap);
    if (!content) return std::nullopt;
    LauncherGroups groups(localeKeys());
    // The bytes are decoded as UTF-8 and split at '\n' only.
    for (const QString& line : QString::fromUtf8(*content).split(QLatin1Char('\n'))) {
        groups.read(line);
    }
    // A file without [Desktop Entry] is no launcher, even when it has action groups.
    if (!groups.hasEntry()) return std::nullopt;
    return entryOf(groups);
}

std::optional<QStringList> DesktopEntry::execWords(const QString& launcherPath) const
{
    const std::optional<QStringList> words = splitShellWords(exec);
    if (!words) return std::nullopt;
    QStringList expanded;
    for (const QString& word : *words) {
        // %i expands to two arguments only as a word of its own; inside a longer word,
        // expandFieldCodes drops it.
        if (word == QLatin1String("%i")) {
            if (!icon.isEmpty()) expanded << QStringLiteral("--icon") << icon;
            continue;
        }
        const QString text = expandFieldCodes(word, name, launcherPath);
        // A word that expands to nothing is dropped only when it was a lone field code such as
        // "%U", so an empty quoted word stays as an empty argument.
        if (!text.isEmpty() || !isLoneFieldCode(word)) expanded << text;
    }
    // Nothing can start when every word was dropped or the program word is empty.
    if (expanded.isEmpty() || expanded.first().isEmpty()) return std::nullopt;
    return expanded;
}

}  // namespace platform
