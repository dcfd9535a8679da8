# show-desktop.ps1: the Windows desktop a window is about to meet: each
# screen's size and the foreground window's title, for a log that says, when
# a windowed test fails, what the desktop was.
# Usage: powershell -File scripts/show-desktop.ps1
$ErrorActionPreference = 'Stop'
Add-Type -AssemblyName System.Windows.Forms
Add-Type -Namespace Desktop -Name User32 -MemberDefinition @'
[DllImport("user32.dll")]
public static extern IntPtr GetForegroundWindow();
[DllImport("user32.dll", CharSet = CharSet.Unicode)]
public static extern int GetWindowText(IntPtr window, System.Text.StringBuilder text, int count);
'@
foreach ($screen in [System.Windows.Forms.Screen]::AllScreens) {
    "Screen $($screen.DeviceName): $($screen.Bounds.Width) x $($screen.Bounds.Height), primary: $($screen.Primary)"
}
$window = [Desktop.User32]::GetForegroundWindow()
$title = New-Object System.Text.StringBuilder 512
[void][Desktop.User32]::GetWindowText($window, $title, $title.Capacity)
"Foreground window: $window, titled `"$title`""
