// The service types of the client information, numbered as "langtype" and
// "servicetype" give them; g_serviceType holds one. 16 names no service.
// Types only.
#pragma once

enum ServiceType : int {
    kServiceKorea = 0,
    kServiceAmerica = 1,
    kServiceJapan = 2,
    kServiceChina = 3,
    kServiceTaiwan = 4,
    kServiceThai = 5,
    kServiceIndonesia = 6,
    kServicePhilippine = 7,
    kServiceMalaysia = 8,
    kServiceSingapore = 9,
    kServiceGermany = 10,
    kServiceIndia = 11,
    kServiceBrazil = 12,
    kServiceAustralia = 13,
    kServiceRussia = 14,
    kServiceVietnam = 15,
    kServiceChile = 17,
    kServiceFrance = 18,
    kServiceUae = 19,
};

constexpr int kServiceTypeCount = 20;
