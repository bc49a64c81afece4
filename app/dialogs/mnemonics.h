#pragma once
// Access keys for captions in any language: every caption of a group (the menus of a menu
// bar, the items of one menu, the buttons of one window) gets an "&" before one of its
// letters, so Alt and that letter reaches it. A letter no other caption of the group has
// taken is preferred: the one the caption already marks, else the first letter of a word,
// else any letter or digit. When every letter of a caption is taken it shares one, and the
// key then moves between the controls that share it.

#include <QString>
#include <QStringList>

// The captions with their access keys; taken holds letters (upper case) reserved by an
// outer group, such as the menu bar for the buttons of its window.
QStringList AssignMnemonics(const QStringList& captions, const QString& taken = QString());
// The caption without its access-key mark ("&&" stands for one "&").
QString StripMnemonic(const QString& caption);
// The marked character of a caption in upper case, or a null character.
QChar MnemonicOf(const QString& caption);
