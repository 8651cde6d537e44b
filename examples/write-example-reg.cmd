@echo off
rem Writes example.reg, which sets ID under one key to the two low bytes of
rem the number given. The file is written under another name and moved into
rem place only once TELVARO has printed the whole line, so a failure leaves
rem no broken example.reg behind (an older one stays as it was).
setlocal
if "%~1"=="" goto usage
if not "%~2"=="" goto usage
set partial=example.reg.partial
TELVARO.exe %1 > "%partial%"
rem TELVARO exits with the length of the line, 13 to 15, or with -1 when the
rem line could not be written. "if errorlevel 1" would be true on success and
rem false on failure, so the status is compared as a number.
set status=%ERRORLEVEL%
if %status% LSS 13 goto failed
if %status% GTR 15 goto failed
rem TELVARO writes a byte below 0x10 with one digit, as in "ID"=hex:d2,4.
rem Windows reads that, but some other importers misread it (hivex, chntpw,
rem Samba's regpatch), so each byte is written again with two digits, which
rem every importer reads: a 0 before each, then its last two characters.
for /f "usebackq tokens=1-3 delims=:," %%a in ("%partial%") do (
    set name=%%a
    set low=0%%b
    set second=0%%c
)
set low=%low:~-2%
set second=%second:~-2%
echo Windows Registry Editor Version 5.00> "%partial%"
echo.>> "%partial%"
echo [HKEY_CURRENT_USER\Software\Example]>> "%partial%"
echo %name%:%low%,%second%>> "%partial%"
echo.>> "%partial%"
move /y "%partial%" example.reg > nul
exit /b 0
:usage
echo usage: %~nx0 NUMBER 1>&2
exit /b 2
:failed
del "%partial%" 2> nul
echo TELVARO failed with status %status% 1>&2
exit /b 1
