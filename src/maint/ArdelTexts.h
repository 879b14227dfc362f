#pragma once
// The maintenance tool's own texts. They are fixed in the program (the language file only replaces
// the window's captions), and the command line prints the same texts the window shows.

#include <QString>

namespace maint {

// The tool's title in its message boxes.
inline const QString kToolTitle = QStringLiteral("Ardel");
inline const QString kWindowCaption = QStringLiteral("Utilità di Manutenzione Archivi");

inline const QString kAlreadyRunning = QStringLiteral("Applicazione è già in esecuzione!");
inline const QString kSucceeded = QStringLiteral("Operación realizada con éxito.");
inline const QString kFailed = QStringLiteral("¡La operación no se ha realizado con éxito!");
inline const QString kFailedTitle = QStringLiteral("¡No se puede continuar!");
inline const QString kOpenElsewhere = QStringLiteral(
    "¡Atención! Es necesario cerrar las aplicaciones que tienen"
    " acceso a la base de datos antes de realizar la operación."
    " ¡No se puede continuar!");

// The title of the box that shows an engine or ZIP error: "[ 3024 ]".
inline QString ErrorTitle(int number) {
    return QStringLiteral("[ ") + QString::number(number) + QStringLiteral(" ]");
}

// The guide texts of the window's states.
inline const QString kGuideIdle = QStringLiteral("Seleccione la operación que desea realizar...");
inline const QString kGuideRunning = QStringLiteral("Operación en curso. Esperar...");
inline const QString kGuideBackup = QStringLiteral(
    "1) Seleccione el archivo de base de datos (.mdb)\r\n"
    " 2) Seleccione el archivo (.zip) que se va a utilizar para la copia de seguridad\r\n"
    " 3) Haga clic en el botón Iniciar para comenzar la operación solicitada");
inline const QString kGuideRestore = QStringLiteral(
    "1) Seleccione el archivo de copia de seguridad (.mdb)\r\n"
    " 2) Seleccione la carpeta donde se va a descomprimir el archivo\r\n"
    " 3) Haga clic en el botón Iniciar para comenzar la operación solicitada");
inline const QString kGuideCompact = QStringLiteral(
    "1) Archivo de base de datos (.mdb) seleccionado\r\n"
    " 2) Haga clic en el botón Iniciar para comenzar la operación solicitada");

}  // namespace maint
