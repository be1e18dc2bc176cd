#include "windows/MenuAccessKeys.h"

#include <set>

namespace {

bool IsAccessKeyCharacter(char16_t upper)
{
    return (upper >= u'0' && upper <= u'9') || (upper >= u'A' && upper <= u'Z');
}

}  // namespace

std::vector<int> MenuAccessKeys(const QStringList& captions)
{
    std::vector<int> keys;
    keys.reserve(captions.size());
    std::set<char16_t> taken;
    for (const QString& caption : captions) {
        int key = -1;
        for (qsizetype i = 0; i < caption.size(); ++i) {
            const char16_t upper = caption[i].toUpper().unicode();
            if (IsAccessKeyCharacter(upper) && taken.insert(upper).second) {
                key = static_cast<int>(i);
                break;
            }
        }
        keys.push_back(key);
    }
    return keys;
}

QString CaptionWithAccessKey(const QString& caption, int accessKey)
{
    QString marked;
    marked.reserve(caption.size() + 2);
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (i == accessKey)
            marked += u'&';
        if (caption[i] == u'&')
            marked += u'&';
        marked += caption[i];
    }
    return marked;
}

QStringList CaptionsWithAccessKeys(const QStringList& captions)
{
    const std::vector<int> keys = MenuAccessKeys(captions);
    QStringList marked;
    for (qsizetype i = 0; i < captions.size(); ++i)
        marked << CaptionWithAccessKey(captions[i], keys[static_cast<size_t>(i)]);
    return marked;
}
