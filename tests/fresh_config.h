#pragma once
// A settings place of its own for a test, with Qt Core alone, so that the tests that need no
// window library can use it too.

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Points the settings file at an empty folder of its own for as long as it lives.
class FreshConfig {
public:
    FreshConfig() { qputenv("XDG_CONFIG_HOME", dir_.path().toLocal8Bit()); }
    QString IniPath() const { return dir_.filePath("zentu.ini"); }
    void WriteIni(const QByteArray& text) const
    {
        QFile file(IniPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QByteArray ReadIni() const
    {
        QFile file(IniPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir dir_;
};
