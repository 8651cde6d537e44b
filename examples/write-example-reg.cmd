@echo off
rem Writes example.reg, which sets ID under one key to the two low bytes of
rem the number given. The file is written under another name and moved into
rem place only once TELVARO has printed the whole line, so a failure leaves
rem no broken example.reg behind (an older one stays as it was).
setlocal
if "%~1"=="" goto usage
if not "%~2"=="" goto usage
set partial=example.reg.partial
echo REGEDIT4> "%partial%"
echo.>> "%partial%"
echo [HKEY_CURRENT_USER\Software\Example]>> "%partial%"
TELVARO.exe %1 >> "%partial%"
rem TELVARO exits with the length of the line, 13 to 15, or with -1 when the
rem line could not be written. "if errorlevel 1" would be true on success and
rem false on failure, so the status is compared as a number.
set status=%ERRORLEVEL%
if %status% LSS 13 goto failed
if %status% GTR 15 goto failed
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
