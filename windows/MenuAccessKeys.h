// Access keys of a menu level, given by the menu itself since the stored
// captions mark none.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// For the captions of one menu level in menu order: the index within each
// caption of its access key, or -1 when it gets none. Each item takes the
// first character that, in upper case, is a digit 0-9 or a letter A-Z not
// taken yet by an earlier item of the level.
std::vector<int> MenuAccessKeys(const QStringList& captions);

// The caption as Qt menus take it: "&" before the access key, every "&" of
// the caption itself doubled so that it shows as it stands.
QString CaptionWithAccessKey(const QString& caption, int accessKey);

// Both steps for one level.
QStringList CaptionsWithAccessKeys(const QStringList& captions);
