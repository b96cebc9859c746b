#pragma once
// The desktop's start-up tricks, behind one door. Each call here has a portable answer the
// caller falls back on: a picture that is null, a "not done", nothing done. A build without
// the tricks (a phone's) compiles portable.cpp in place of the rest of this folder; a
// desktop build names pieces in QUILLON_PORTABLE (comma separated: fonts, jpeg, trim)
// to take the portable path for them, so that each trick's gain can be measured beside it.
#include <QImage>
#include <QRect>
#include <QString>

namespace platform::desktop {

// Whether the trick of that name is in use in this process.
bool trickOn(const char* name);

// The JPEG file (or the part of it in clip, when valid), decoded by libjpeg itself, with the
// pixels Qt's JPEG plugin gives; safe before Qt's application object exists. Null where the
// trick is off or the file is no colour JPEG: Qt's readers then read it.
QImage decodeJpeg(const QString& file, const QRect& clip = QRect());

// Makes the app's own font configuration (its faces and the living scripts' Noto faces,
// as a phone has its own set) the current one of fontconfig. False where the system's is
// kept: the user set one, the faces are missing, or the trick is off.
bool useOwnFontConfiguration();
// Reads the system's font configuration, where the app's own is not used.
void useSystemFontConfiguration();
// The files of the app's font families where the system installs them, for registering
// with Qt where fontconfig's own configuration does not name them: alias, family, files.
struct FontFace {
    const char* alias;
    const char* family;
    const char* files[3];
};
const FontFace* fontFaces(int* count);

// Hands the memory the C library holds freed back to the system: glibc keeps what the heap
// and the worker threads' arenas freed resident, and an app that makes and drops screens all
// day grows by it. Safe on any thread; nothing done where the trick is off.
void returnFreedMemory();
// Sets the C library's heap up to hand screen-sized blocks back as they are freed (and to
// keep few arenas); called once at start, before any thread. Nothing done where the trick
// is off.
void boundTheHeap();

// The folder of the running program, known before Qt's application object; empty where it
// cannot be told that early.
QString programFolder();

} // namespace platform::desktop
